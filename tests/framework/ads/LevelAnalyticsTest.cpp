// Levels played headless through the level framework, reported through the SDK's
// level handle as the session controller does (handle fetched when the level has
// loaded, for the level number counted from 1), and read back from the local sink
// once the run has ended.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/DataFolder.h"
#include "engine/time/Time.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/framework/levels/LevelFixture.h"
#include "tests/sdk/analytics/SinkTestSupport.h"

namespace {

struct LevelAnalyticsTest : leveltest::LevelFixture {
    // Loads level `index`, then plays it for `seconds` and ends it as won or lost.
    void Play(int index, float seconds, bool won) {
        LoadAndWait(index);
        ASSERT_NE(manager->ActiveLevel(), nullptr);
        std::shared_ptr<BrisvaneSDK::ILevel> level = BrisvaneSDK::Analytics().GetLevel(index + 1);
        level->ProgressionStart();
        const double until = engine::Time::GameTime() + seconds;
        ASSERT_TRUE(RunUntil([until] { return engine::Time::GameTime() >= until; }));
        won ? level->ProgressionComplete() : level->ProgressionFailed();
    }
};

TEST_F(LevelAnalyticsTest, StartsAndEndsReachTheLocalSink) {
    engine::ScopedDataFolderOverride folder(CaseFolder());
    const std::string file = BrisvaneSDK::Analytics().EventFilePath();
    Play(0, 2.0f, true);
    Play(1, 1.0f, false);
    BrisvaneSDK::Analytics().Close();  // what a normal exit does

    const auto events = ReadEvents(file);
    ASSERT_EQ(events.size(), 4u);
    const char* expected[][2] = {
        {"Start", "Level_0001"}, {"Complete", "Level_0001"}, {"Start", "Level_0002"}, {"Fail", "Level_0002"}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["kind"], "progression") << i;
        EXPECT_EQ(events[i]["name"], expected[i][0]) << i;
        EXPECT_EQ(events[i]["labels"], engine::Json::array({expected[i][1]})) << i;
    }
}

}  // namespace
