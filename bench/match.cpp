// A match frame of the game in the tests' fixture level: six level-4 allies, two opponents,
// the ball, physics, tweens and the badges, headless. Reports the time per 1/60 s frame of
// play (the match is restarted from the board whenever it ends).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/CanvasSystem.h"
#include "game/board/MergerManager.h"
#include "game/config/GameData.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"
#include "game/startup/GameStartup.h"

namespace {

using namespace engine;

// Plays matches headless, one frame per iteration. BenchSession answers the game's questions with
// fixed values, ignores saves and haptics, and notes the end of a match in a flag. MatchWorld ties
// a runtime, a session and the loaded level together for one match; MatchFrame steps it and swaps
// in a new one when the flag is up. Types and the asset root have to be set before the first
// MatchWorld is built.
class BenchSession : public GameSession {
public:
    Ref<GameData> data;
    Ref<CustomLevel> level;
    bool over = false;
    GameData* GetGameData() const override { return data.Get(); }
    int CurrentLevel() const override { return 5; }
    int MergerTutoIndex() const override { return 99; }
    std::string MergerSaveData() const override {
        return "Passer:4,Shooter:4,Sprinter:4,Passer:4,Shooter:4,Sprinter:4";
    }
    CustomLevel* LoadedLevel() const override { return level.Get(); }
    void SaveMerger(const std::string&) override {}
    void CheckPlayCondition() override {}
    // A win and a loss both just raise the flag, which MatchFrame reads after Step returns, so the
    // world is not torn down from inside its own frame.
    void LevelComplete() override { over = true; }
    void LevelFailed() override { over = true; }
    void Haptics(HapticPreset) override {}
    void HideMergerTuto() override {}
};

// Loads the fixture level into a fresh runtime and starts the match.
struct MatchWorld {
    // Declared first and so destroyed last: the builder and the session's references go while the
    // runtime still exists.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    BenchSession session;
    std::unique_ptr<SceneBuilder> builder;

    MatchWorld() {
        PhysicsWorld::Of(*runtime);
        AddUiSystems(*runtime);
        session.data = Assets::Load<GameData>("config/GameData.json");
        // Registers the address of a member, so a MatchWorld must stay where it was built. It
        // happens before the scene is loaded, so the level's objects can already find the session.
        GameSession::Register(&session, *SceneObject::Create("Session"));
        const auto text =
            ReadTextFile(std::string(BENCH_SOURCE_DIR) + "/tests/data/game/scenes/MatchLevel.json");
        builder = std::make_unique<SceneBuilder>("MatchLevel.json", *ParseJson(*text),
                                                 runtime->GetActiveScene(), nullptr);
        builder->Begin();
        builder->Finish();
        session.level = runtime->FindFirstOfType<CustomLevel>(true);
        // The scene gets one frame before the board and then the level are initialised; StartLevel
        // comes last.
        runtime->Step(1.0 / 60.0);
        MergerManager::Instance()->Init();
        session.level->Init();
        session.level->StartLevel();
    }
    ~MatchWorld() { GameSession::Unregister(&session); }
};

void MatchFrame(benchmark::State& state) {
    // Google Benchmark may call this function several times to settle the iteration count; the
    // static makes the registration run once per process.
    static const bool registered = [] {
        RegisterAllTypes(TypeRegistry::Global());
        LogStream::SetEchoToStderr(false);
        return true;
    }();
    (void)registered;
    Assets::SetRoot(std::string(BENCH_SOURCE_DIR) + "/assets");
    auto world = std::make_unique<MatchWorld>();
    for (auto _ : state) {
        world->runtime->Step(1.0 / 60.0);
        if (world->session.over) {
            state.PauseTiming();
            // The old world must go first. With the assignment alone, the new one would be built
            // and registered before the old destructor unregistered its session.
            world.reset();
            world = std::make_unique<MatchWorld>();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
