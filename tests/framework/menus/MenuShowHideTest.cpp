/*
 * Drives menus through show and hide and checks their state, the order of hooks, event lists and
 * callbacks, and the blocks held by the manager. The fixture loads a manager, fetches two
 * registered menus and empties the shared journal, to which hooks and lists write in call order.
 * Tests step frames by hand, so they can look at a menu before, during and after a transition and
 * interrupt it at a chosen frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixtures.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"

namespace {

using namespace MenuFixtures;
using States = Menu::States;
using Journal_t = std::vector<std::string>;
using engine::Ref;

class MenuShowHideTest : public MenuTest {
protected:
    // The menus come from the loaded manager, so it loads first. The journal is cleared last,
    // which leaves tests with entries from their own calls.
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(LoadManager());
        b = Registered<MenuB>();
        a = Registered<MenuA>();
        ASSERT_TRUE(a && b);
        Journal().clear();
    }
    MenuA* a = nullptr;  // no transitions at all
    MenuB* b = nullptr;  // two-frame transitions, event lists
};

TEST_F(MenuShowHideTest, ShowWithoutTransitionIsImmediateAndTakesNoBlock) {
    // Menu A is already up after the manager has loaded, and Show on a shown menu is ignored. It
    // has to be hidden first, and the entries of that hide are dropped.
    a->HideImmediately();
    Journal().clear();
    a->Show();
    EXPECT_EQ(a->State(), States::Shown);
    EXPECT_EQ(Journal(), (Journal_t{"A OnShowStart", "A OnShowEnd"}));
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuShowHideTest, AnimatedShowAndHideRunHooksThenListsAroundTheirTransition) {
    b->Show();
    EXPECT_EQ(b->State(), States::Show);
    EXPECT_TRUE(b->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(manager->IsBlocked());
    b->Show();  // ignored while showing
    Frames(2);
    EXPECT_EQ(b->State(), States::Shown);
    EXPECT_EQ(Journal(),
              (Journal_t{"B OnShowStart", "B list OnShowStart", "B OnShowEnd", "B list OnShowEnd"}));
    b->Show();  // ignored when shown
    Journal().clear();

    b->Hide();
    EXPECT_EQ(b->State(), States::Hide);
    Frames(2);
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_FALSE(b->GetSceneObject()->IsActiveSelf());
    // SetToFrom comes before OnHideEnd: the hide puts the menu back in its starting look, so a
    // later show without a transition does not find it in the hide's end look.
    EXPECT_EQ(Journal(), (Journal_t{"B OnHideStart", "B list OnHideStart", "B SetToFrom", "B OnHideEnd",
                                    "B list OnHideEnd"}));
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuShowHideTest, HideDuringShowStopsTheShowAndShowDuringHideStopsTheHide) {
    b->Show();
    Frame();
    b->Hide();
    // One of the show's two frames had passed. Two frames finish the hide and the third is spare;
    // a show still running would have written OnShowEnd by then.
    Frames(3);
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_EQ(Journal(), (Journal_t{"B OnShowStart", "B list OnShowStart", "B OnHideStart",
                                    "B list OnHideStart", "B SetToFrom", "B OnHideEnd", "B list OnHideEnd"}));

    b->ShowImmediately();
    b->Hide();
    Frame();
    Journal().clear();
    b->Show();
    EXPECT_EQ(b->State(), States::Show);
    Frames(3);
    EXPECT_EQ(b->State(), States::Shown);
    EXPECT_TRUE(b->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Journal(),
              (Journal_t{"B OnShowStart", "B list OnShowStart", "B OnShowEnd", "B list OnShowEnd"}));
}

TEST_F(MenuShowHideTest, HideImmediatelyStopsARunningShowSoTheMenuStaysHidden) {
    b->Show();
    b->HideImmediately();
    EXPECT_FALSE(manager->IsBlocked());
    Frames(3);
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_FALSE(b->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(manager->IsTransitionRunning(*b));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B OnShowEnd"), 0);
}

TEST_F(MenuShowHideTest, HideImmediatelyOnAHiddenMenuRunsEverythingAgain) {
    // Two blocks are taken by hand to count releases: the hide gives back one, 2 - 1 = 1, even
    // though no show had taken it. The hooks and lists run again on a menu that is hidden already.
    manager->Block();
    manager->Block();
    int calls = 0;
    b->HideImmediately([&] { ++calls; });
    EXPECT_EQ(manager->BlockCount(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Journal(),
              (Journal_t{"B OnHideStart", "B list OnHideStart", "B OnHideEnd", "B list OnHideEnd"}));
}

TEST_F(MenuShowHideTest, CallbackFormsRunAtOnceWhereTheStateIsReached) {
    int calls = 0;
    b->Hide([&] { ++calls; }, nullptr, true);  // already hidden
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Journal().empty());

    b->Show([&] { ++calls; }, false, nullptr, true);
    b->Show([&] { ++calls; }, false, nullptr, true);  // showing: neither waits nor calls
    Frames(2);
    // 1 from the hide above plus 1 from the first show, whose callback ran at its end. The second
    // show's callback was dropped, or the count would be 3.
    EXPECT_EQ(calls, 2);
    b->Show([&] { ++calls; }, false, nullptr, true);  // shown: at once
    EXPECT_EQ(calls, 3);

    // The callback of a show runs before OnShowEnd; that of a hide after OnHideEnd.
    b->HideImmediately();
    Journal().clear();
    b->Show([] { Journal().push_back("callback"); }, false, nullptr, false);
    EXPECT_FALSE(manager->IsBlocked());
    Frames(2);
    b->Hide([] { Journal().push_back("callback"); }, nullptr, false);
    Frames(2);
    EXPECT_EQ(Journal(), (Journal_t{"B OnShowStart", "B list OnShowStart", "callback", "B OnShowEnd",
                                    "B list OnShowEnd", "B OnHideStart", "B list OnHideStart", "B SetToFrom",
                                    "B OnHideEnd", "B list OnHideEnd", "callback"}));
}

TEST_F(MenuShowHideTest, OnHideRunsOnceAtTheStartOfTheNextHide) {
    int calls = 0;
    // The callback of this short form is kept for the next hide, unlike the first callback of the
    // longer form, which runs when the show ends.
    b->Show([&] { ++calls; });
    b->Show([&] { calls += 100; });  // ignored, not stored
    Frames(2);
    EXPECT_EQ(calls, 0);
    b->Hide();
    EXPECT_EQ(calls, 1);
    Frames(2);
    b->ShowImmediately();
    b->HideImmediately();
    // Still 1 after a second show and hide: the callback is given up once it has run.
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuShowHideTest, CloseShownMenusHidesTheOthers) {
    b->Show({}, true, nullptr, true);
    EXPECT_EQ(a->State(), States::Hidden);
    b->HideImmediately();
    a->ShowImmediately({}, false);
    b->ShowImmediately({}, true);
    EXPECT_EQ(a->State(), States::Hidden);
    EXPECT_EQ(b->State(), States::Shown);
}

TEST_F(MenuShowHideTest, TransientMenuIsUnloadedAfterItsHide) {
    Ref<Menu> c = manager->GetMenu("MenuC");
    c->Show();
    Frame();
    c->Hide();
    Frame();
    // The end of the hide takes the menu out of the manager; after one more frame the Ref reads as
    // empty because the object is gone.
    EXPECT_FALSE(manager->Menus().count("MenuC"));
    Frame();
    EXPECT_FALSE(c);
    EXPECT_EQ(Journal().back(), "C OnHideEnd");

    // Hidden at once: destroyed after the callback; the next lookup makes a new one.
    c = manager->GetMenu("MenuC");
    c->ShowImmediately();
    bool registeredInCallback = false;
    c->HideImmediately([&] { registeredInCallback = manager->Menus().count("MenuC") == 1; });
    EXPECT_TRUE(registeredInCallback);
    EXPECT_FALSE(manager->Menus().count("MenuC"));
    Frame();
    EXPECT_FALSE(c);
    EXPECT_TRUE(manager->GetMenu("MenuC"));
}

TEST_F(MenuShowHideTest, ZeroLengthTransitionEndsInsideTheCallAndMayStartAnother) {
    MenuZ* z = manager->CreateManagedMenu<MenuZ>();
    ASSERT_TRUE(z);
    // Shows and hides within one call; the end of the show hides the same menu again.
    z->Show([z] { z->Hide(); }, false, nullptr, true);
    EXPECT_EQ(z->State(), States::Hidden);
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_FALSE(manager->IsTransitionRunning(*z));

    // The end of one menu's zero-length show starts another menu's animated show, which
    // stays stoppable.
    z->Show([this] { b->Show(); }, false, nullptr, true);
    EXPECT_EQ(z->State(), States::Shown);
    EXPECT_EQ(b->State(), States::Show);
    // B's show was started from inside the end of Z's show, so finishing Z must not wipe the
    // record of B's transition. Without that record the Hide below could not stop it and OnShowEnd
    // would appear.
    EXPECT_TRUE(manager->IsTransitionRunning(*b));
    b->Hide();
    Frames(3);
    EXPECT_EQ(b->State(), States::Hidden);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B OnShowEnd"), 0);
}

TEST_F(MenuShowHideTest, ThrowingHooksAreLoggedAndTheShowAndHideGoOn) {
    engine::LogCapture log;
    // One hook throws in each round. Two callbacks and a released block show that the rest of the
    // show and hide still runs. The capture spans the whole loop, so the hook's name in the
    // message tells the rounds apart.
    for (const char* hook : {"OnShowStart", "OnShowEnd", "OnHideStart", "OnHideEnd"}) {
        RecordingMenu::throwIn = hook;
        int calls = 0;
        b->Show([&] { ++calls; }, false, nullptr, true);
        Frames(2);
        EXPECT_EQ(b->State(), States::Shown) << hook;
        b->Hide([&] { ++calls; }, nullptr, true);
        Frames(2);
        EXPECT_EQ(b->State(), States::Hidden) << hook;
        EXPECT_EQ(calls, 2) << hook;
        EXPECT_FALSE(manager->IsBlocked()) << hook;
        EXPECT_TRUE(log.Contains(std::string("thrown by ") + hook, engine::LogKind::Exception)) << hook;
    }
}

TEST_F(MenuShowHideTest, DefaultTransitionsServeMenusWithoutTheirOwn) {
    ASSERT_TRUE(LoadManager("menus/ManagerDuplicates.json"));
    Frame();
    Menu* first = manager->MenusAsList()[0].Get();
    first->HideImmediately();
    first->Show();
    // Show rather than Shown right after the call means that a transition is running; a menu with
    // none, such as A, would be shown at once.
    EXPECT_EQ(first->State(), States::Show);
    Frame();
    EXPECT_EQ(first->State(), States::Shown);
}

}  // namespace
