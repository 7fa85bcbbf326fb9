/*
 * Sends events through AnalyticsManager and checks what ends up in its file. Calls on level
 * handles and on the manager itself become JSON lines, which are read back and compared field by
 * field. Reading comes after Flush or Close, because events may still be queued until then. A data
 * folder override is in force before the first event, since it decides where the file goes.
 */
#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/SinkTestSupport.h"

using namespace BrisvaneSDK;

namespace {

// A null value stands for an event sent without a number, and an empty label list must appear as
// an empty array.
struct Expected {
    const char* kind;
    const char* name;
    std::vector<std::string> labels;
    engine::Json value;
};

void ExpectEvents(const std::vector<engine::Json>& events, const std::vector<Expected>& expected) {
    // A size mismatch leaves the helper here, so the loop cannot index past the shorter list.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i]["kind"], expected[i].kind) << i;
        EXPECT_EQ(events[i]["name"], expected[i].name) << i;
        EXPECT_EQ(events[i]["labels"], engine::Json(expected[i].labels)) << i;
        EXPECT_EQ(events[i]["value"], expected[i].value) << i;
    }
}

}  // namespace

TEST(AnalyticsManager, LevelHandlesReportWithTheirLabels) {
    engine::ScopedDataFolderOverride folder(CaseFolder());
    AnalyticsManager manager;
    // The three forms give different labels: 7 becomes Level_0007, 3 with an id becomes Level_0003
    // followed by boss, and a bare string is used unchanged.
    auto plain = manager.GetLevel(7);
    auto withId = manager.GetLevel(3, "boss");
    auto byId = manager.GetLevel("tutorial");
    plain->ProgressionStart();
    withId->ProgressionComplete();
    byId->ProgressionFailed(ProgressionEndEvent{});
    plain->CustomEvent("Hint");
    plain->CustomEvent("Coins", 2.5f);
    Data data;
    data.Add("slot", 4.0);
    withId->CustomEvent("Merge", data);
    manager.NewDesignEvent("Skip:Level_0007");
    manager.NewProgressionEvent(ProgressionStatus::Start, "Level_0007", "Part_0002");
    manager.Flush();

    const auto events = ReadEvents(manager.EventFilePath());
    ExpectEvents(events, {
                             {"progression", "Start", {"Level_0007"}, nullptr},
                             {"progression", "Complete", {"Level_0003", "boss"}, nullptr},
                             {"progression", "Fail", {"tutorial"}, nullptr},
                             {"design", "Hint", {"Level_0007"}, nullptr},
                             {"design", "Coins", {"Level_0007"}, 2.5},
                             {"design", "Merge", {"Level_0003", "boss"}, nullptr},
                             {"design", "Skip:Level_0007", {}, nullptr},
                             {"progression", "Start", {"Level_0007", "Part_0002"}, nullptr},
                         });
    // ExpectEvents does not look at data, so the Merge event, sixth in the file, is checked
    // separately.
    EXPECT_EQ(events[5]["data"], (engine::Json{{"slot", 4.0}}));
}

TEST(AnalyticsManager, FollowsTheDataFolder) {
    const std::string first = CaseFolder() + "_a";
    const std::string second = CaseFolder() + "_b";
    AnalyticsManager manager;
    std::string firstFile;
    {
        engine::ScopedDataFolderOverride folder(first);
        manager.NewDesignEvent("one");
        // The path is taken while the first override still stands, because the manager's file
        // moves with the folder.
        firstFile = manager.EventFilePath();
    }
    engine::ScopedDataFolderOverride folder(second);
    manager.NewDesignEvent("two");
    // Closing under the second override finishes the file before it is read. One line in either
    // file shows that neither event went to the wrong folder.
    manager.Close();
    EXPECT_EQ(ReadLines(firstFile).size(), 1u);
    EXPECT_EQ(ReadLines(engine::Paths::Join(second, manager.Options().fileName)).size(), 1u);
}
