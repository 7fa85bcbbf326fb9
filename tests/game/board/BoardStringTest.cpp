// The board save string: building, and reading with bad entries skipped one by one.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/board/BoardString.h"
#include "game/match/Ally.h"

namespace {

using Items = std::vector<std::optional<BoardItem>>;

TEST(BoardString, BuildsOneItemPerOccupiedSlot) {
    const BoardItem sprinter2{PlayerTypes::Sprinter, 2}, passer1{PlayerTypes::Passer, 1};
    EXPECT_EQ(BoardString::Build({sprinter2, std::nullopt, passer1, passer1}),
              "Sprinter:2,Passer:1,Passer:1");
    // Free slots leave no trace in the string, not even a comma, so the slot index is lost: the
    // item of slot 1 reads back as entry 0.
    EXPECT_EQ(BoardString::Build({std::nullopt, passer1, std::nullopt}), "Passer:1");
    EXPECT_EQ(BoardString::Build({std::nullopt, std::nullopt}), "");
    EXPECT_EQ(BoardString::Build({}), "");
}

TEST(BoardString, ReadsGoodEntriesAndSkipsBadOnesWithOneLineEach) {
    struct Case {
        const char* text;
        Items items;
        int warnings;
    };
    const BoardItem p1{PlayerTypes::Passer, 1}, s2{PlayerTypes::Shooter, 2};
    // Empty and bad entries both give a null item, so later entries keep their index, but only bad
    // ones cost a warning. Levels 3 and 12 are refused although they are below the cap, while
    // 1048576 is the cap itself and 2097152 is above it. Signs, spaces and fractions are refused
    // too, and kind names are case-sensitive.
    const Case cases[] = {
        {"Passer:1,Shooter:2", {p1, s2}, 0},
        {"", {}, 0},
        {"Passer:1,,Shooter:2", {p1, std::nullopt, s2}, 0},
        {"Shooter:2:extra", {s2}, 0},  // the level is the second field
        {"Keeper:1,Shooter:2", {std::nullopt, s2}, 1},
        {"Passer,Shooter:2", {std::nullopt, s2}, 1},
        {"Passer:one,Passer:1.5,Passer:+2,Passer: 2,Passer:",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         5},
        {"Passer:0,Passer:-2,Passer:3,Passer:12",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         4},
        {"Passer:1048576,Passer:2097152", {BoardItem{PlayerTypes::Passer, Ally::MaxLevel}, std::nullopt}, 1},
        {"Passer:99999999999999999999999", {std::nullopt}, 1},
        {"passer:1", {std::nullopt}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        engine::LogCapture capture;
        // The limit of 100 is far above the longest case, five entries, so it cuts nothing here.
        EXPECT_EQ(BoardString::Parse(c.text, Ally::MaxLevel, 100), c.items);
        EXPECT_EQ(capture.Count(engine::LogKind::Warning), c.warnings);
    }
}

TEST(BoardString, LeavesEntriesBeyondTheLimitUnread) {
    engine::LogCapture capture;
    // With a limit of 2 the string stops counting after "Passer:2". Each "bad" would cost a
    // warning if it were read, so zero warnings prove that the rest is not parsed.
    EXPECT_EQ(BoardString::Parse("Passer:1,Passer:2,bad,bad", Ally::MaxLevel, 2),
              (Items{BoardItem{PlayerTypes::Passer, 1}, BoardItem{PlayerTypes::Passer, 2}}));
    EXPECT_EQ(capture.Count(engine::LogKind::Warning), 0);
}

}  // namespace
