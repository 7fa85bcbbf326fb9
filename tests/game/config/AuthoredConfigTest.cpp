// The shipped configuration loads and holds what the game code expects.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/config/ConfigTypes.h"
#include "game/config/GameData.h"

namespace {

// The three registrations run before a test's first load, so that the loader knows the types it
// fills, and the root makes paths such as config/GameData.json resolve in the assets folder.
// Unloading after a test keeps one test's assets out of the next.
class AuthoredConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterAssetsTypes(engine::TypeRegistry::Global());
        RegisterGameConfigTypes(engine::TypeRegistry::Global());
        engine::Assets::SetRoot(TEST_ASSETS_DIR);
    }
    void TearDown() override { engine::Assets::UnloadAll(); }
};

// Levels go 2, 4, 8 up to 1024 because a merge doubles the level. A value may stay level with the
// one before it but not fall, so a figure does not get worse by merging.
void ExpectSensibleStats(const PlayerStats& s, const std::string& what) {
    using Getter = float (PlayerStats::*)(int) const;
    for (Getter get : {&PlayerStats::GetSpeed, &PlayerStats::GetPassRange, &PlayerStats::GetPassForce,
                       &PlayerStats::GetShootRange, &PlayerStats::GetShootForce}) {
        float previous = (s.*get)(1);
        for (int level = 2; level <= 1024; level *= 2) {
            const float v = (s.*get)(level);
            EXPECT_GE(v, previous) << what << " level " << level;
            previous = v;
        }
    }
    // A curve gives the fraction of the way from the lowest to the highest value. Starting at 0
    // and ending at 1 makes both authored limits reachable.
    for (const engine::AnimationCurve* c :
         {&s.SpeedCurve, &s.PassRangeCurve, &s.PassForceCurve, &s.ShootRangeCurve, &s.ShootForceCurve}) {
        EXPECT_NEAR(c->Evaluate(0.0f), 0.0f, 1e-5f) << what;
        EXPECT_NEAR(c->Evaluate(1.0f), 1.0f, 1e-5f) << what;
        // Adding 0.05 accumulates rounding, so the loop may miss exactly 1; the ends have their
        // own checks above.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_TRUE(c->Evaluate(t) >= -1e-5f && c->Evaluate(t) <= 1.0f + 1e-5f) << what << " t " << t;
        }
    }
    // With the focus wider than the reach, a figure starts running for the ball before it can take
    // it.
    EXPECT_GT(s.BallFocusRange, s.BallInteractRange) << what;
    EXPECT_GT(s.RotationSpeed, 0.0f) << what;
}

TEST_F(AuthoredConfigTest, GameDataHasEveryKindAndTheOpponents) {
    engine::LogCapture capture;
    const GameData* data = engine::Assets::Load<GameData>("config/GameData.json");
    ASSERT_NE(data, nullptr);
    // The message is built just when the check fails, and then there is a first entry to read.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Messages().front();
    EXPECT_GT(data->SpawnPrice, 0);
    EXPECT_GT(data->VictoryCurrency, 0);
    EXPECT_FALSE(data->defaultPlayers.empty());
    std::set<PlayerTypes> kinds;
    for (const GameData::PlayerData& p : data->PlayersData) {
        kinds.insert(p.Type);
        ASSERT_NE(p.Stats.Get(), nullptr) << PlayerTypeName(p.Type);
        ExpectSensibleStats(*p.Stats, std::string(PlayerTypeName(p.Type)));
        EXPECT_FALSE(p.IconSprite.empty());
    }
    // Three distinct kinds in three entries means one entry for each kind. A duplicate would be
    // ignored, since lookups stop at the first match.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(data->PlayersData.size(), 3u);
    for (const GameData::LevelCustomSpawn& spawn : data->CustomSpawmByLevels) {
        EXPECT_FALSE(spawn.SpawnList.empty()) << spawn.Level;
    }
    ASSERT_NE(data->OpponentStats.Get(), nullptr);
    EXPECT_GT(data->OpponentStats->GetSpeed(1), 0.0f);
    // At level 1 a Sprinter has to outrun the opponents.
    EXPECT_GT(data->GetStatsByType(PlayerTypes::Sprinter)->GetSpeed(1), data->OpponentStats->GetSpeed(1));
}

}  // namespace
