// A level played headless through the SDK's level handle, its events read back
// from the local sink after the run ends, as a developer would read them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/DataFolder.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/SinkTestSupport.h"

namespace {

// Takes the handle when it starts, as the session controller does once its level has
// loaded; starts the progression, and completes it after a few seconds of play.
class LevelPlayer : public engine::Behaviour {
public:
    int levelNumber = 1;
    float playSeconds = 3.0f;

    void OnStart() override {
        level = BrisvaneSDK::Analytics().GetLevel(levelNumber);
        level->ProgressionStart();
        CallLater(playSeconds, [this] { level->ProgressionComplete(); });
    }

    std::shared_ptr<BrisvaneSDK::ILevel> level;
};

TEST(LevelPlay, StartAndCompleteReachTheLocalSink) {
    engine::ScopedDataFolderOverride folder(CaseFolder());
    std::string file;
    {
        engine::Runtime runtime;
        engine::SceneObject::Create("Level")->AddComponent<LevelPlayer>()->levelNumber = 7;
        for (int frame = 0; frame < 300; ++frame) runtime.Step(1.0 / 60.0);
        file = BrisvaneSDK::Analytics().EventFilePath();
    }
    BrisvaneSDK::Analytics().Close();  // what a normal exit does

    const auto events = ReadEvents(file);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "progression");
    EXPECT_EQ(events[0]["name"], "Start");
    EXPECT_EQ(events[0]["labels"], engine::Json::array({"Level_0007"}));
    EXPECT_EQ(events[1]["name"], "Complete");
    EXPECT_EQ(events[1]["labels"], engine::Json::array({"Level_0007"}));
    EXPECT_LE(events[0]["timestamp"].get<std::string>(), events[1]["timestamp"].get<std::string>());
}

}  // namespace
