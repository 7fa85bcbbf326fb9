#pragma once
// A headless game without the session controller: a stand-in session (configuration, level
// number, board string, result and call records), the runtime with physics, tweens and the
// user-interface systems on a 1080 x 1920 screen, and a fixture level scene built from
// tests/data/game/scenes/. Assets (the configuration, the templates) come from assets/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/Ball.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"
#include "game/match/Opponent.h"
#include "game/startup/GameStartup.h"

namespace gametest {

using namespace engine;

// Stands in for the session controller: what the board and the match ask of it, recorded.
class TestSession : public GameSession {
public:
    Ref<GameData> data;
    int level = 5;
    int tutoIndex = 99;
    std::string board;
    Ref<CustomLevel> loaded;
    std::vector<std::string> saves;
    std::vector<std::string> results;
    int playChecks = 0;
    int tutoHides = 0;
    std::vector<HapticPreset> haptics;

    GameData* GetGameData() const override { return data.Get(); }
    int CurrentLevel() const override { return level; }
    int MergerTutoIndex() const override { return tutoIndex; }
    std::string MergerSaveData() const override { return board; }
    CustomLevel* LoadedLevel() const override { return loaded.Get(); }
    void SaveMerger(const std::string& saveData) override {
        board = saveData;
        saves.push_back(saveData);
    }
    void CheckPlayCondition() override { ++playChecks; }
    // As the session controller does: the level stops, the result is kept.
    void LevelComplete() override {
        results.push_back("victory");
        if (CustomLevel* l = loaded.Get()) l->StopLevel(true);
    }
    void LevelFailed() override {
        results.push_back("defeat");
        if (CustomLevel* l = loaded.Get()) l->StopLevel(false);
    }
    void Haptics(HapticPreset preset) override { haptics.push_back(preset); }
    void HideMergerTuto() override { ++tutoHides; }
};

inline void RegisterTypesOnce() {
    static const bool done = [] {
        RegisterAllTypes(TypeRegistry::Global());
        return true;
    }();
    (void)done;
}

class GameScene : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameScene() { Restart(); }
    ~GameScene() override {
        GameSession::Unregister(&session);
        builder.reset();
        runtime.reset();
        Screen::Reset();
    }

    // A fresh runtime (a new launch of the game): nothing of the last one is left.
    void Restart() {
        GameSession::Unregister(&session);
        builder.reset();
        runtime.reset();
        RegisterTypesOnce();
        Assets::SetRoot(TEST_ASSETS_DIR);
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        Random::InitState(1234);
        runtime = std::make_unique<Runtime>();
        PhysicsWorld::Of(*runtime);
        AddUiSystems(*runtime);
        events = runtime->GetSystem<EventSystem>();
        session.data = Assets::Load<GameData>("config/GameData.json");
        session.saves.clear();
        session.results.clear();
        session.haptics.clear();
        session.playChecks = session.tutoHides = 0;
        sessionOwner = SceneObject::CreateIn(runtime->GetPersistentScene(), "Session");
        GameSession::Register(&session, *sessionOwner);
        level = nullptr;
    }

    std::unique_ptr<Runtime> runtime;
    TestSession session;
    SceneObject* sessionOwner = nullptr;
    EventSystem* events = nullptr;
    CustomLevel* level = nullptr;

    // Builds a fixture scene (tests/data/game/scenes/<file>) and takes its level root.
    CustomLevel* Load(const std::string& file) {
        const auto text = ReadTextFile(std::string(TEST_DATA_DIR) + "/game/scenes/" + file);
        EXPECT_TRUE(text.has_value()) << file;
        if (!text) return nullptr;
        std::string error;
        const auto doc = ParseJson(*text, &error);
        EXPECT_TRUE(doc.has_value()) << error;
        if (!doc) return nullptr;
        builder = std::make_unique<SceneBuilder>(file, *doc, runtime->GetActiveScene(), nullptr);
        EXPECT_TRUE(builder->Begin());
        builder->Finish();
        level = runtime->FindFirstOfType<CustomLevel>(true);
        session.loaded = level;
        return level;
    }
    // The session's part of a level load: the board, then the level.
    void InitLevel() {
        Board()->Init();
        level->Init();
    }
    CustomLevel* LoadAndInit(const std::string& file, int levelNumber, std::string boardString = "") {
        session.level = levelNumber;
        session.board = std::move(boardString);
        if (!Load(file)) return nullptr;
        Frame();
        InitLevel();
        return level;
    }

    static MergerManager* Board() { return MergerManager::Instance(); }
    MergerSlot* SlotAt(std::size_t i) const { return Board()->Slots.at(i).Get(); }
    Ally* AllyAt(std::size_t slot) const { return SlotAt(slot)->CurrentPlayer.Get(); }

    void Frame() { runtime->Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

private:
    std::unique_ptr<SceneBuilder> builder;
};

}  // namespace gametest
