/*
 * Supplies what the menu tests share: a journal of hook calls, a transition that lasts a set
 * number of frames, type registration and the fixture's set-up. SetUp registers the types and
 * resets the static state before a test loads a manager template, because the template names those
 * types. The transition hands a coroutine to the current MenuManager, which must therefore exist
 * before a menu plays one. Menus and transitions write to the same journal, so tests can compare
 * the order of events.
 */
#include "MenuFixtures.h"

#include "engine/assets/Assets.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/singletons/TypeName.h"
#include "framework/menus/MenuTags.h"
#include "framework/menus/MenusTypes.h"

namespace MenuFixtures {

std::vector<std::string>& Journal() {
    // Created on first use and kept for the whole process, so entries would leak from test to test
    // if SetUp did not clear them.
    static std::vector<std::string> journal;
    return journal;
}

namespace {

// Both parameters are taken by value because they must live in the coroutine across its waits.
// With 0 frames the loop is skipped and the callback runs without waiting; an empty callback is
// allowed.
engine::Routine RunSteps(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (callback) callback();
}

// The base defaults to RecordingMenu; MenuB passes BaseMenu so that the registry matches its C++
// inheritance.
template <class T, class B = RecordingMenu>
void DescribeMenu(engine::TypeBuilder<T>& t) {
    t.Name(std::string("Tests.") + BrisvaneTools::Menus::MenuNameFromFullName(
                                       BrisvaneTools::Core::DesignPatterns::DottedTypeName(typeid(T))))
        .template Base<B>();
}

}  // namespace

void StepTransition::Play(Menu& menu, std::function<void()> callback) {
    MenuManager::Instance()->PlayTransition(menu, RunSteps(frames, std::move(callback)));
}

// Stops a running transition first, so it cannot finish later over the starting state. The journal
// drops the first four characters of the ID: MenuB gives "B SetToFrom".
void StepTransition::SetToFrom(Menu& menu) {
    MenuManager::Instance()->StopTransition(menu);
    Journal().push_back(menu.ID().substr(4) + " SetToFrom");
}

// Stops the running transition and, unlike SetToFrom, adds nothing to the journal.
void StepTransition::SetToTo(Menu& menu) {
    MenuManager::Instance()->StopTransition(menu);
}

// Runs before each test against the one global registry. Engine types come first, then the menu
// types, then the fixtures that build on them.
void RegisterFixtureTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    engine::RegisterCoreTypes(r);
    engine::RegisterAssetsTypes(r);
    engine::RegisterSceneTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    BrisvaneTools::Menus::RegisterMenusTypes(r);
    r.Register<RecordingMenu>([](engine::TypeBuilder<RecordingMenu>& t) {
        t.Name("Tests.RecordingMenu")
            .Base<Menu>()
            .Method("Record", &RecordingMenu::Record, {.params = {{"what"}}});
    });
    // Stands after RecordingMenu, its base, and before MenuB, which derives from it.
    r.Register<BaseMenu>(
        [](engine::TypeBuilder<BaseMenu>& t) { t.Name("Tests.BaseMenu").Base<RecordingMenu>(); });
    r.Register<MenuA>(DescribeMenu<MenuA>);
    r.Register<MenuB>(DescribeMenu<MenuB, BaseMenu>);
    r.Register<MenuC>(DescribeMenu<MenuC>);
    r.Register<MenuD>(DescribeMenu<MenuD>);
    r.Register<MenuZ>(DescribeMenu<MenuZ>);
    r.Register<MenuUnknown>(DescribeMenu<MenuUnknown>);
    r.Register<MenuP>(DescribeMenu<MenuP>);
    // Registering the field lets template data give each menu its own duration.
    r.Register<StepTransition>([](engine::TypeBuilder<StepTransition>& t) {
        t.Name("Tests.StepTransition")
            .Base<BrisvaneTools::Menus::Transitions::Transition>()
            .Field("frames", &StepTransition::frames);
    });
}

void MenuTest::SetUp() {
    RegisterFixtureTypes();
    // The journal, the throwing hook and the tags are static and outlive a fixture, so they are
    // reset here.
    Journal().clear();
    RecordingMenu::throwIn.clear();
    BrisvaneTools::Menus::MenuTags::Clear();
    engine::Assets::SetRoot(TEST_DATA_DIR);
    engine::AddUiSystems(runtime);
}

// Runs while the runtime member is still alive; the fixture destroys that afterwards.
void MenuTest::TearDown() {
    engine::Templates::UnloadAll();
    engine::Assets::UnloadAll();
}

// Returns null if the template cannot be loaded, and then leaves the manager of an earlier call in
// place. A successful second call overwrites the pointer, so a test that needs the first manager
// must keep its own reference.
MenuManager* MenuTest::LoadManager(const char* file) {
    engine::SceneObject* menuTemplate = engine::Templates::Load(file);
    if (!menuTemplate) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*menuTemplate);
    manager = copy ? copy->GetComponent<MenuManager>() : nullptr;
    return manager;
}

}  // namespace MenuFixtures
