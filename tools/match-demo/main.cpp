// The merge board and the match in the tests' fixture level, with a finger scripted:
//   match-demo [--drag | --match] [--screenshot PATH] [--frames N] [--headless]
// --drag picks up an ally and holds it over an equal one (the slot glows); --match presses
// Play and lets the team run. With --screenshot the last frame is saved as a PNG.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"
#include "game/startup/GameStartup.h"

namespace {

using namespace engine;

constexpr const char* kUsage =
    "usage: match-demo [--drag | --match] [--screenshot PATH] [--frames N] [--headless] [--hidden] [--touch] "
    "[--notch] [--help]\n"
    "  --drag    pick up an ally and hold it over an equal one (the default)\n"
    "  --match   press Play and let the team run\n";

// What the session controller would answer, kept in memory.
class DemoSession : public GameSession {
public:
    Ref<GameData> data;
    // Empty until the scene has been built, as the session is registered before the level exists.
    // The victory and defeat handlers therefore test it before stopping the level.
    Ref<CustomLevel> level;
    std::string board;
    GameData* GetGameData() const override { return data.Get(); }
    int CurrentLevel() const override { return 5; }
    int MergerTutoIndex() const override { return 99; }
    std::string MergerSaveData() const override { return board; }
    CustomLevel* LoadedLevel() const override { return level.Get(); }
    // Replaces the string that MergerSaveData returns, so a later read gets the latest board and
    // not the starting one.
    void SaveMerger(const std::string& saveData) override { board = saveData; }
    void CheckPlayCondition() override {}
    void LevelComplete() override {
        std::printf("victory\n");
        if (level) level->StopLevel(true);
    }
    void LevelFailed() override {
        std::printf("defeat\n");
        if (level) level->StopLevel(false);
    }
    void Haptics(HapticPreset) override {}
    void HideMergerTuto() override {}
};

// Presses on the first ally, drags it over slot 1 and holds it there.
class DragScript : public Behaviour {
public:
    // Counts only updates in which the camera, the board and the event system all exist, because
    // the increment comes last in the || chain.
    int frame = 0;
    void OnUpdate() override {
        Camera* camera = Camera::Main();
        MergerManager* board = MergerManager::Instance();
        EventSystem* events = EventSystem::Current();
        // The first two complete updates only count, so the press begins on the third.
        if (!camera || !board || !events || ++frame < 3) return;
        const auto screen = [camera](Vector3 w) {
            const Vector3 s = camera->WorldToScreenPoint(w);
            return Vector2(s.x, s.y);
        };
        // Aims 0.9 above the slot's position, at the ally standing there and not at its base. The
        // world point is projected anew each frame, so the finger stays on target if the camera
        // moves.
        const Vector2 from = screen(board->Slots[0]->GetTransform()->GetPosition() + Vector3(0, 0.9f, 0));
        const Vector2 to = screen(board->Slots[1]->GetTransform()->GetPosition() + Vector3(-0.2f, 0, -0.3f));
        // Frame 3 gives 0, frame 18 gives 15 / 30 = 0.5, and from frame 33 on the value is held at
        // 1, so the finger rests at the target.
        const float t = std::min(1.0f, (frame - 3) / 30.0f);
        // The pointer is reported as pressed on every frame and never released, which keeps the
        // ally held instead of dropping it into a merge.
        events->InjectPointer(Vector2::Lerp(from, to, t), true);
    }
};

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    options.window.title = "Match demo";
    options.window.width = 540;
    options.window.height = 960;
    bool match = false;
    const auto line =
        ParseHostOptions(argc, argv, options, kUsage, [&match](std::string_view option, OptionValues&) {
            if (option != "--match" && option != "--drag") return false;
            // When both options are given, the last one wins.
            match = option == "--match";
            return true;
        });
    if (!line.run) return line.exitCode;
    RegisterAllTypes(TypeRegistry::Global());
    RegisterStartupClasses();
    Assets::SetRoot(DEMO_ASSETS_DIR);

    AppHost host(options);
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    host.Attach(*runtime);
    PhysicsWorld::Of(*runtime);
    AddUiSystems(*runtime);

    DemoSession session;
    session.data = Assets::Load<GameData>("config/GameData.json");
    // Entries are separated by commas, one per slot, and an empty entry leaves its slot empty, as
    // the fifth does in the drag board. That board begins with two equal entries, so the ally
    // dragged from slot 0 meets its equal on slot 1.
    session.board = match ? "Passer:4,Shooter:4,Sprinter:4,Passer:4,Shooter:4,Sprinter:4"
                          : "Passer:2,Passer:2,Shooter:1,Sprinter:4,,Shooter:8,Passer:1";
    SceneObject* owner = SceneObject::Create("Session");
    GameSession::Register(&session, *owner);

    const auto text = ReadTextFile(DEMO_SCENE);
    // A file that cannot be read and text that does not parse both leave doc empty, so one check
    // covers the two failures.
    const auto doc = text ? ParseJson(*text) : std::nullopt;
    if (!doc) {
        std::fprintf(stderr, "cannot read the fixture level\n");
        return 1;
    }
    SceneBuilder builder("MatchLevel.json", *doc, runtime->GetActiveScene(), nullptr);
    if (!builder.Begin()) return 1;
    builder.Finish();
    session.level = runtime->FindFirstOfType<CustomLevel>(true);
    if (!session.level) return 1;
    // One frame is run by hand before the board and the level are initialised. DragScript is added
    // later, so this frame is not part of its count.
    runtime->Step(1.0 / 60.0);
    MergerManager::Instance()->Init();
    session.level->Init();
    if (match)
        session.level->StartLevel();
    else
        owner->AddComponent<DragScript>();

    const bool ok = RunAndReport(host, *runtime);
    // The session is a local registered by address, so it is taken out before it is destroyed. The
    // result is stored first so that this happens whether the run succeeded or not.
    GameSession::Unregister(&session);
    return ok ? 0 : 1;
}
