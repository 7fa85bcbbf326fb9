/*
 * Checks MenuManager from loading to replacement: which menus it keeps, creates, hides and
 * destroys, and how the blocker, the queue, the tags and the invisible mode behave. The tests
 * build a manager from a template file, drive it through its public calls and step frames where a
 * transition or a destruction needs time. Timing is part of what they check: map entries and
 * states change within a call, while destroyed objects disappear at a later frame. Hook order is
 * read from the shared journal, and refusals from the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixtures.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/menus/MenuAccessor.h"

namespace {

using namespace MenuFixtures;
using BrisvaneTools::Menus::EMenuInstanceMode;
using States = Menu::States;
using engine::Ref;

// Keeps the order of the input, so comparisons with the result also check order. The pointers must
// not be null.
std::vector<std::string> Ids(const std::vector<Menu*>& menus) {
    std::vector<std::string> out;
    for (Menu* m : menus) out.push_back(m->ID());
    return out;
}

TEST_F(MenuTest, CreationRegistersPersistentMenusDestroysOthersAndMakesTheBlocker) {
    ASSERT_TRUE(LoadManager());
    EXPECT_EQ(MenuManager::Instance(), manager);

    // The transient MenuC placed under the manager is gone; A and B are registered.
    EXPECT_EQ(manager->Menus().size(), 2u);
    EXPECT_EQ(Ids(manager->DisplayedMenus()), (std::vector<std::string>{"MenuA"}));
    EXPECT_EQ(Ids(manager->HiddenOrAlmostMenus()), (std::vector<std::string>{"MenuB"}));
    // The transient menu has already left the map, but its object goes only when destruction takes
    // effect in a frame.
    Frame();
    // The argument includes inactive objects; without it the hidden MenuB would be missed and the
    // count would be 1.
    std::size_t menusLeft = manager->GetSceneObject()->GetComponentsInChildren<Menu>(true).size();
    EXPECT_EQ(menusLeft, 2u);

    Menu* a = manager->MenusAsList()[0].Get();
    Menu* b = manager->MenusAsList()[1].Get();
    EXPECT_EQ(a->State(), States::Shown);
    EXPECT_TRUE(a->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_FALSE(b->GetSceneObject()->IsActiveSelf());
    // Only the menu shown at the start runs its hooks; MenuB starts hidden and records nothing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A OnShowStart", "A OnShowEnd"}));

    // Each menu got what it needs to draw and take pointer input, at the manager's origin.
    for (Menu* m : {a, b}) {
        auto* canvas = m->GetComponent<engine::Canvas>();
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->GetAdditionalShaderChannels(), 7);
        EXPECT_TRUE(m->GetComponent<engine::CanvasScaler>());
        EXPECT_TRUE(m->GetComponent<engine::CanvasRaycaster>());
        EXPECT_EQ(m->GetSceneObject()->GetRectTransform()->GetAnchoredPosition(), (engine::Vector2{0, 0}));
    }

    engine::SceneObject* blocker = manager->Blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->GetName(), "Blocker");
    EXPECT_EQ(blocker->GetParentObject(), manager->GetSceneObject());
    EXPECT_FALSE(blocker->IsActiveSelf());
    EXPECT_EQ(blocker->GetComponent<engine::Canvas>()->GetSortingOrder(), 999999);
    EXPECT_TRUE(blocker->GetComponent<engine::CanvasRaycaster>());
    // The image is fully transparent, so the blocker can be a raycast target without changing the
    // picture.
    EXPECT_EQ(blocker->GetComponent<engine::Image>()->GetColor(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(MenuTest, LookupsCreateFromTemplatesAndReportWhatIsMissing) {
    ASSERT_TRUE(LoadManager());
    engine::LogCapture log;

    // MenuC was dropped when the manager was created, so this lookup has to make a new one from
    // its template, and the new one starts hidden.
    Menu* c = manager->GetMenu("MenuC");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetName(), "MenuC");
    EXPECT_EQ(c->basics.InstanceMode, EMenuInstanceMode::Transient);
    EXPECT_EQ(c->State(), States::Hidden);
    // LoadMenu returns the instance that already exists and does not make a second copy.
    EXPECT_EQ(manager->LoadMenu("MenuC"), c);

    EXPECT_EQ(manager->GetMenu("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find prefab to instantiate Nowhere!", engine::LogKind::Error));

    MenuD* d = manager->CreateManagedMenu<MenuD>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetSceneObject()->GetParentObject(), manager->GetSceneObject());
    // Cleared so that the message checked next can only come from the second creation call.
    log.Clear();
    EXPECT_EQ(manager->CreateManagedMenu<MenuD>(), d);
    EXPECT_TRUE(log.Contains("Did not create MenuD as it was already instantiated!", engine::LogKind::Log));

    // A persistent menu comes back without a word; a derived class answers for its base.
    log.Clear();
    EXPECT_EQ(manager->CreateManagedMenu<MenuA>(), manager->MenusAsList()[0].Get());
    EXPECT_TRUE(log.Messages().empty());
    // No menu is registered as BaseMenu itself. MenuB derives from it, so the typed lookup returns
    // MenuB.
    EXPECT_EQ(manager->GetMenu<BaseMenu>(), Registered<MenuB>());

    EXPECT_EQ(manager->GetMenu<MenuUnknown>(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find prefab for menu MenuUnknown!", engine::LogKind::Error));
}

TEST_F(MenuTest, AccessorCachesTheManagedMenuAndToleratesNoManager) {
    // The null from this early call must not be remembered: the same accessor has to find the menu
    // once a manager exists.
    EXPECT_EQ(BrisvaneTools::Menus::MenuAccessor<MenuD>::Instance(), nullptr);
    ASSERT_TRUE(LoadManager());
    MenuD* d = BrisvaneTools::Menus::MenuAccessor<MenuD>::Instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(BrisvaneTools::Menus::MenuAccessor<MenuD>::Instance(), d);
    // MenuA, MenuB and one MenuD make three, so the second accessor call did not create another
    // copy.
    EXPECT_EQ(manager->MenusAsList().size(), 3u);
}

TEST_F(MenuTest, DuplicateIdsKeepTheFirstAndNameBoth) {
    // Capturing starts before the load because both clashes are reported while the manager is
    // being built.
    engine::LogCapture log;
    ASSERT_TRUE(LoadManager("menus/ManagerDuplicates.json"));
    EXPECT_TRUE(log.Contains("Menus First A and Second A have the same ID MenuA, keeping the first!",
                             engine::LogKind::Error));
    EXPECT_TRUE(
        log.Contains("Menu templates MenuD and Other MenuD have the same ID MenuD, keeping the first!",
                     engine::LogKind::Error));
    ASSERT_EQ(manager->MenusAsList().size(), 1u);
    EXPECT_EQ(manager->MenusAsList()[0]->GetName(), "First A");
    // The object name shows which template was used: "MenuD" is the first one, not "Other MenuD".
    EXPECT_EQ(manager->GetMenu("MenuD")->GetSceneObject()->GetName(), "MenuD");
    // The rejected Second A is destroyed with its object, which a frame has to carry out before
    // the children are counted.
    Frame();
    EXPECT_EQ(manager->GetSceneObject()->GetComponentsInChildren<MenuA>(true).size(), 1u);
}

TEST_F(MenuTest, RegisterNewMenuTemplateLogsEachOutcome) {
    ASSERT_TRUE(LoadManager());
    // Three outcomes are prepared: a template the manager already has, one it lacks, and a
    // different template that repeats an ID. MenuB counts as new although a menu with that ID is
    // registered, because menus and templates are kept apart.
    engine::SceneObject* known = engine::Templates::Load("menus/MenuD.json");
    engine::SceneObject* fresh = engine::Templates::Load("menus/MenuB.json");
    engine::SceneObject* clash = engine::Templates::Load("menus/MenuD2.json");
    engine::LogCapture log;

    manager->RegisterNewMenuTemplate(known);
    EXPECT_TRUE(log.Contains("New menu prefab MenuD is already registered!", engine::LogKind::Log));
    manager->RegisterNewMenuTemplate(fresh);
    EXPECT_TRUE(log.Contains("New menu prefab MenuB registered successfully!", engine::LogKind::Log));
    manager->RegisterNewMenuTemplate(fresh);
    EXPECT_TRUE(log.Contains("New menu prefab MenuB is already registered!", engine::LogKind::Log));
    // Offering the same template again is a plain log message, but another object with the same ID
    // is an error, and the first stays.
    manager->RegisterNewMenuTemplate(clash);
    EXPECT_TRUE(log.Contains("have the same ID MenuD, keeping the first!", engine::LogKind::Error));
}

TEST_F(MenuTest, HideThenUnloadFollowsTheInstanceMode) {
    ASSERT_TRUE(LoadManager());
    engine::LogCapture log;

    // Managed and already hidden: unloaded at once.
    Ref<MenuD> d = manager->CreateManagedMenu<MenuD>();
    manager->HideThenUnload<MenuD>();
    // The entry leaves the map within the call, while the object lasts until the following frame.
    EXPECT_FALSE(manager->Menus().count("MenuD"));
    Frame();
    EXPECT_FALSE(d);

    // Managed and shown: unloaded once its hide has played.
    d = manager->CreateManagedMenu<MenuD>();
    d->Show();
    // MenuD's transition takes one frame, so the menu is fully shown before it is told to hide.
    Frame();
    manager->HideThenUnload<MenuD>();
    // The menu is still playing its hide here, so unloading has to wait for the end of it.
    EXPECT_EQ(d->State(), States::Hide);
    Frames(2);
    EXPECT_FALSE(d);
    EXPECT_FALSE(manager->Menus().count("MenuD"));

    // Transient: its completed hide destroys it.
    Ref<Menu> c = manager->GetMenu("MenuC");
    c->Show();
    Frame();
    manager->HideThenUnload<MenuC>();
    Frames(2);
    EXPECT_FALSE(c);

    // Persistent: hidden, kept, refused in the log.
    Ref<MenuA> a = Registered<MenuA>();
    manager->HideThenUnload<MenuA>();
    // MenuA has no transition, so it is hidden within the call.
    EXPECT_EQ(a->State(), States::Hidden);
    EXPECT_TRUE(log.Contains("Unable to unload MenuA as it is in persistent mode!"));
    // A frame gives a wrongly queued destruction the time to happen before the menu is checked.
    Frame();
    EXPECT_TRUE(a);

    manager->HideThenUnload<MenuUnknown>();
    EXPECT_TRUE(log.Contains("Unable to find menu with type MenuUnknown!"));
}

TEST_F(MenuTest, UnloadAllManagedMenusLeavesTheOthers) {
    ASSERT_TRUE(LoadManager());
    Ref<MenuD> d = manager->CreateManagedMenu<MenuD>();
    Ref<MenuZ> z = manager->CreateManagedMenu<MenuZ>();
    // MenuD is still showing when it is unloaded, so the call must also take it out of the
    // displayed menus, which then hold only MenuA.
    d->Show();
    manager->UnloadAllManagedMenus();
    EXPECT_EQ(Ids(manager->DisplayedMenus()), (std::vector<std::string>{"MenuA"}));
    // The two menus left are MenuA and MenuB; the managed MenuD and MenuZ are out of the map
    // before their objects are destroyed.
    EXPECT_EQ(manager->Menus().size(), 2u);
    Frame();
    EXPECT_FALSE(d);
    EXPECT_FALSE(z);
    // Unloading something unknown or gone is quiet.
    manager->UnloadMenu(nullptr);
    manager->UnloadMenu(Registered<MenuA>());
    manager->UnloadMenu(Registered<MenuA>());
}

TEST_F(MenuTest, BlockCounterDrivesTheBlocker) {
    ASSERT_TRUE(LoadManager());
    manager->Block();
    manager->Block();
    // Two blocks less one leave a count of 1, so the blocker stays up until the second unblock.
    manager->Unblock(false);
    EXPECT_TRUE(manager->IsBlocked());
    EXPECT_TRUE(manager->Blocker()->IsActiveSelf());
    manager->Unblock(false);
    EXPECT_FALSE(manager->Blocker()->IsActiveSelf());
    // Unblocking at zero must not go negative: at -1 the next Block() would only reach 0 and the
    // blocker would stay down.
    manager->Unblock(false);
    EXPECT_EQ(manager->BlockCount(), 0);
    manager->Block();
    manager->Block();
    // True clears the counter in one go, from 2 to 0, whatever the number of open blocks.
    manager->Unblock(true);
    EXPECT_EQ(manager->BlockCount(), 0);
    EXPECT_FALSE(manager->Blocker()->IsActiveSelf());
}

TEST_F(MenuTest, BlockerTakesTheClicksWhileAShowPlays) {
    ASSERT_TRUE(LoadManager());
    MenuB* b = Registered<MenuB>();
    const engine::Vector2 centre{225, 450};

    // MenuB's show lasts two frames, and the blocker is up from the start of it, within the call.
    b->Show();
    EXPECT_TRUE(manager->Blocker()->IsActiveSelf());
    auto* events = engine::EventSystem::Current();
    ASSERT_TRUE(events);
    // The click is only queued here and is handled in the next frame, while the show is still
    // playing.
    events->InjectClick(centre);
    Frame();
    Frame();
    EXPECT_EQ(b->State(), States::Shown);
    EXPECT_FALSE(manager->Blocker()->IsActiveSelf());
    // The blocked click is lost, not postponed: nothing arrives even after the blocker is gone.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B click"), 0);

    events->InjectClick(centre);
    Frames(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B click"), 1);

    // The finished show's entry is released by the hide's own start, so the blocker may be
    // down while the hide plays.
    b->Hide();
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_EQ(b->State(), States::Hide);
}

TEST_F(MenuTest, HideAllMenusCallsBackOnceAfterTheLast) {
    ASSERT_TRUE(LoadManager());
    int calls = 0;
    manager->HideAllMenus([&] { ++calls; });  // only A, without a transition
    EXPECT_EQ(calls, 1);

    // MenuA was hidden above, so it is shown again to mix three cases: no transition, two frames
    // and one frame.
    Registered<MenuA>()->ShowImmediately();
    Registered<MenuB>()->Show();
    manager->CreateManagedMenu<MenuD>()->Show();
    // One frame completes MenuD's show but not MenuB's, so the hide below has to include a menu
    // that is still showing.
    Frame();
    manager->HideAllMenus([&] { ++calls; });
    // MenuA hides within the call, yet the callback must wait for the other two.
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 1);  // D (one frame) is done, B (two frames) is not
    // Three frames are more than MenuB still needs, so a callback made once per menu would push
    // the count past 2.
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(manager->ShownOrAlmostMenus().empty());

    // Nothing left to hide: the callback runs at once.
    manager->HideAllMenus([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    // An empty callback must be accepted even when there is nothing to hide.
    manager->HideAllMenus({});
}

TEST_F(MenuTest, HideAllMenusImmediatelyHidesShownAndShowing) {
    ASSERT_TRUE(LoadManager());
    MenuB* b = Registered<MenuB>();
    b->Show();
    manager->HideAllMenusImmediately();
    EXPECT_TRUE(manager->DisplayedMenus().empty());
    // MenuB's show would have ended after two frames. Waiting three proves that the interrupted
    // transition does not come back and set the menu to Shown.
    Frames(3);
    EXPECT_EQ(b->State(), States::Hidden);
    // The block taken by the cut-off show has to be released too, or the blocker would stay over
    // the screen.
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuTest, QueueOfThreeShowsEachAsThePreviousStartsHiding) {
    ASSERT_TRUE(LoadManager());
    MenuB* b = Registered<MenuB>();
    Ref<Menu> c = manager->GetMenu("MenuC");
    MenuD* d = manager->CreateManagedMenu<MenuD>();
    // Starts from an empty queue, so the order below is exactly MenuB, MenuC, MenuD.
    manager->ClearMenusSequence();
    manager->AddInSequence(*b);
    manager->AddInSequence<MenuC>();
    manager->AddInSequence<MenuD>();
    engine::LogCapture log;
    // An unknown menu is logged and adds no entry, so the queue still holds three.
    manager->AddInSequence<MenuUnknown>();
    EXPECT_TRUE(log.Contains("Unable to find menu named MenuUnknown!"));

    // Only the first menu is shown; the others wait for the hide of the one before them.
    manager->PlayMenusSequence();
    EXPECT_EQ(b->State(), States::Show);
    EXPECT_EQ(c->State(), States::Hidden);
    Frames(2);
    b->Hide();
    // The follower starts within the Hide() call, without a frame between, so the two transitions
    // overlap.
    EXPECT_EQ(c->State(), States::Show);
    EXPECT_EQ(d->State(), States::Hidden);
    Frames(2);
    c->Hide();
    EXPECT_EQ(d->State(), States::Show);
    Frames(2);
    // The last one has no follower.
    d->Hide();
    Frames(2);
    EXPECT_EQ(d->State(), States::Hidden);
    // MenuA was shown before and never queued; the sequence leaves it as it was.
    EXPECT_EQ(Ids(manager->ShownOrAlmostMenus()), (std::vector<std::string>{"MenuA"}));
    // The queue is used up after one run, so playing it again shows nothing new.
    manager->PlayMenusSequence();
    EXPECT_EQ(Ids(manager->ShownOrAlmostMenus()), (std::vector<std::string>{"MenuA"}));
}

// Pairs a tag mask with the tags that should then find the menu.
struct TagCase {
    int mask;
    std::vector<std::string> selectedBy;  // of "Default", "Popup", "Shop"
};

TEST_F(MenuTest, TagMasksSelectMenus) {
    ASSERT_TRUE(LoadManager());
    MenuA* a = Registered<MenuA>();
    // MenuB gets no tags, so a result can only come from MenuA and its size is 1 or 0.
    Registered<MenuB>()->Tags = 0;
    // Bit 0 is Default, bit 1 Popup and bit 2 Shop, so 6 = 2 + 4 selects Popup and Shop, while 8
    // sets a bit without a tag. -1 selects everything. -5 has bits 0 and 1 set but must select
    // nothing, so negative masks other than -1 are not tested bit by bit.
    const TagCase cases[] = {
        {-1, {"Default", "Popup", "Shop"}},
        {0, {}},
        {-5, {}},
        {1, {"Default"}},
        {2, {"Popup"}},
        {6, {"Popup", "Shop"}},
        {8, {}},
    };
    for (const TagCase& c : cases) {
        a->Tags = c.mask;
        for (const char* tag : {"Default", "Popup", "Shop"}) {
            const bool expected =
                std::find(c.selectedBy.begin(), c.selectedBy.end(), tag) != c.selectedBy.end();
            EXPECT_EQ(manager->MenusWithTag(tag).size(), expected ? 1u : 0u)
                << "mask " << c.mask << " tag " << tag;
        }
    }
    a->Tags = 6;
    // The menu matches two of the tags but is listed once, and the unknown tag is ignored beside
    // the known ones.
    EXPECT_EQ(manager->MenusWithTag(std::vector<std::string>{"Popup", "Shop", "Nope"}).size(), 1u);
    EXPECT_TRUE(manager->MenusWithTag(std::vector<std::string>{"Default"}).empty());

    engine::LogCapture log;
    EXPECT_TRUE(manager->MenusWithTag("Nope").empty());
    EXPECT_TRUE(log.Contains("Unable to find Nope tag!", engine::LogKind::Error));
    // With no known tag in the list the result is empty, and one error names the tags together in
    // brackets.
    EXPECT_TRUE(manager->MenusWithTag(std::vector<std::string>{"X", "Y"}).empty());
    EXPECT_TRUE(log.Contains("Unable to find [X, Y] tags!", engine::LogKind::Error));
}

TEST_F(MenuTest, InvisibleModeReachesOnlyMenusInTheList) {
    ASSERT_TRUE(LoadManager());
    MenuB* b = Registered<MenuB>();  // in the list, with an override group
    Menu* a = Registered<MenuA>();   // no visibility marker
    engine::CanvasGroup* group = b->basics.OverrideGroup.Get();
    ASSERT_TRUE(group);

    manager->SetInvisibleMode(true);
    EXPECT_TRUE(b->InvisibleMode());
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    // Invisible mode works through the group's alpha and does not show or hide the menu.
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_FALSE(a->InvisibleMode());

    // 0.5 is a marker: if the repeated call applied the mode again, alpha would go back to 0.
    group->SetAlpha(0.5f);
    manager->SetInvisibleMode(true);  // no change: menus are left alone
    EXPECT_EQ(group->GetAlpha(), 0.5f);
    manager->SetInvisibleMode(false);
    // Leaving the mode sets alpha to 1 and does not bring back the 0.5 set in between.
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}

TEST_F(MenuTest, EnableAndDisableOfMenusAreReported) {
    ASSERT_TRUE(LoadManager());
    std::vector<std::string> seen;
    // Set after the manager has loaded, so MenuA's first show is not in the list.
    manager->OnMenuEnabled = [&](Menu& m) { seen.push_back("on " + m.ID()); };
    manager->OnMenuDisabled = [&](Menu& m) { seen.push_back("off " + m.ID()); };
    Registered<MenuB>()->ShowImmediately();
    Registered<MenuB>()->HideImmediately();
    EXPECT_EQ(seen, (std::vector<std::string>{"on MenuB", "off MenuB"}));
    // The manager outlives the local vector that the callbacks refer to, so they are removed
    // before the test returns; a menu switched off during teardown would otherwise write to a dead
    // object.
    manager->OnMenuEnabled = nullptr;
    manager->OnMenuDisabled = nullptr;
}

TEST_F(MenuTest, PathsAreKeptOnEveryPlatform) {
    // The check is static and needs no manager.
    EXPECT_EQ(MenuManager::CheckPathForPlatform("a/b/Tags.txt"), "a/b/Tags.txt");
}

}  // namespace

namespace {

using namespace MenuFixtures;

TEST_F(MenuTest, ManagerSurvivesSceneChangesUnlessToldNotTo) {
    ASSERT_TRUE(LoadManager());
    EXPECT_EQ(manager->GetSceneObject()->GetScene(), &runtime.GetPersistentScene());

    // A newcomer replaces the first manager, its whole object.
    engine::Ref<engine::SceneObject> first(manager->GetSceneObject());
    ASSERT_TRUE(LoadManager());
    Frame();
    EXPECT_FALSE(first);
    // The newcomer wins here, so code must not keep a manager pointer across the loading of
    // another one.
    EXPECT_EQ(MenuManager::Instance(), manager);
    EXPECT_EQ(manager->Menus().size(), 2u);
}

TEST_F(MenuTest, NonPersistentManagerStaysInTheActiveScene) {
    ASSERT_TRUE(LoadManager("menus/ManagerLocal.json"));
    EXPECT_EQ(MenuManager::Instance(), manager);
    // The other template leaves persistence off, so this manager lives and dies with the active
    // scene.
    EXPECT_EQ(manager->GetSceneObject()->GetScene(), runtime.GetActiveScene());
}

}  // namespace
