#pragma once
// A whole launch of the game, headless: the assets folder copied to a scratch folder of this
// test process, with the session fixture's levels (tests/data/game/session: nobody defends,
// so a match is always won) laid over it; the main scene loads as the app loads it. Relaunch
// starts a new runtime on the same data folder, as a second launch of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "framework/menus/transitions/Transitioner.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/menus/Currency.h"
#include "game/menus/MenuDefeat.h"
#include "game/menus/MenuInGame.h"
#include "game/menus/MenuStart.h"
#include "game/menus/MenuVictory.h"
#include "game/session/GameManager.h"
#include "game/startup/GameStartup.h"

namespace sessiontest {

using namespace engine;
namespace fs = std::filesystem;
using States = BrisvaneTools::Menus::Menu::States;

class SessionTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    SessionTest() {
        static const bool registered = [] {
            RegisterAllTypes(TypeRegistry::Global());
            return true;
        }();
        (void)registered;
        const char* base = std::getenv("XDG_DATA_HOME");
        root = fs::path(base ? base : fs::temp_directory_path().string()) / "session-assets";
        fs::remove_all(root);
        fs::create_directories(root.parent_path());
        fs::copy(TEST_ASSETS_DIR, root, fs::copy_options::recursive);
        fs::copy(TEST_DATA_DIR "/game/session", root,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~SessionTest() override {
        Shutdown();
        fs::remove_all(root);
    }

    // Writes the save file a previous launch would have left.
    void WriteSave(int level, int coins, const std::string& board, int tuto) {
        fs::create_directories(DataFolder::Path());
        Json j = {{"CurrentLevel", level},
                  {"Currency", coins},
                  {"MergerSaveData", board},
                  {"mergerTutoIndex", tuto}};
        ASSERT_TRUE(WriteFileAtomic(SavePath(), DumpCompact(j)).ok);
    }
    static std::string SavePath() { return (fs::path(DataFolder::Path()) / "mySave.save").string(); }
    static Json SavedRecord() {
        const auto text = ReadTextFile(SavePath());
        if (!text) return Json();
        return ParseJson(*text).value_or(Json());
    }

    // A launch: the main scene, then frames until the session's first level shows.
    void Launch() {
        Shutdown();
        Assets::SetRoot(root.string());
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        Random::InitState(99);
        runtime = std::make_unique<Runtime>();
        PhysicsWorld::Of(*runtime);
        AddUiSystems(*runtime);
        events = runtime->GetSystem<EventSystem>();
        SceneManager::Of(*runtime).LoadScene(0);
        ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; })) << "the first level never loaded";
        Frames(2);
        // The start-up cover opens by itself; a close asked for before would be overtaken.
        ASSERT_TRUE(RunUntil([] { return !Covered(); }, 2.0));
    }
    void Shutdown() {
        runtime.reset();
        Templates::UnloadAll();
        Assets::UnloadAll();
    }

    static GameManager* Game() { return GameManager::Registered(); }
    static CustomLevel* Level() { return Game() ? Game()->LoadedLevel() : nullptr; }
    static MergerManager* Board() { return MergerManager::Registered(); }
    static Menus::MenuStart* Start() { return Menus::MenuStart::Instance(); }
    static std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }
    static bool Active(const Component* c) { return c && c->GetSceneObject()->IsActiveInHierarchy(); }
    static bool Covered() {
        auto* t = BrisvaneTools::Menus::Transitions::Transitioner::Instance();
        return t && t->Group()->GetBlocksRaycasts();
    }

    void Frame() { runtime->Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frame();
        return done();
    }

    // A tap on a widget's centre, through the event system.
    void Tap(const Component* widget) {
        ASSERT_TRUE(widget);
        const Rect r = RectLayout::ScreenRect(*static_cast<const RectTransform*>(widget->GetTransform()));
        events->InjectClick(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        Frames(3);
    }
    // A finger drag on the pitch from an ally to a slot.
    void Drag(const Ally& ally, const MergerSlot& slot) {
        Camera* camera = Camera::Main();
        ASSERT_TRUE(camera);
        const auto screen = [&](Vector3 world) {
            const Vector3 s = camera->WorldToScreenPoint(world);
            return Vector2(s.x, s.y);
        };
        const Vector2 from = screen(ally.GetTransform()->GetPosition() + Vector3(0, 0.9f, 0));
        const Vector2 to = screen(slot.GetTransform()->GetPosition());
        events->InjectPointer(from, true);
        for (int i = 1; i <= 20; ++i) events->InjectPointer(Vector2::Lerp(from, to, i / 20.0f), true);
        for (int i = 0; i < 10; ++i) events->InjectPointer(to, true);
        events->InjectPointer(to, false);
        Seconds(1.0);
    }

    fs::path root;
    std::unique_ptr<Runtime> runtime;
    EventSystem* events = nullptr;
};

}  // namespace sessiontest
