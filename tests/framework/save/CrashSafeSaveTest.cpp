// A save killed at any moment leaves the previous or the new record, never a
// torn file that the next launch would reset.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SaveTestSupport.h"
#include "engine/log/Log.h"
#include "framework/save/ScriptableSaveData.h"

using BrisvaneTools::Core::Save::ScriptableSaveData;

namespace {

// Record i is recognisable from any one of its fields.
void Fill(ScriptableSaveData& data, int i) {
    data.CurrentLevel = i;
    data.Currency = i * 3;
    data.MergerSaveData = std::string(static_cast<size_t>(i % 4096), 'a' + static_cast<char>(i % 26));
    data.mergerTutoIndex = i % 7;
}

class CrashSafeSaveTest : public SaveFolderTest {};

TEST_F(CrashSafeSaveTest, KilledSavesLeaveAWholeRecord) {
    ScriptableSaveData first;
    Fill(first, 1);
    first.Save();

    std::mt19937 rng(1234);  // seeded delays; the check holds for any interleaving
    std::uniform_int_distribution<int> delayUs(200, 20000);
    int lastSeen = 1;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::LogStream::SetEchoToStderr(false);
            ScriptableSaveData data;
            for (int i = lastSeen + 1;; ++i) {
                Fill(data, i);
                data.Save();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        engine::LogCapture capture;
        ScriptableSaveData loaded;
        ASSERT_TRUE(loaded.Load()) << "round " << round;
        const int i = loaded.CurrentLevel;
        ScriptableSaveData expected;
        Fill(expected, i);
        EXPECT_GE(i, lastSeen);
        EXPECT_EQ(loaded.Currency, expected.Currency) << "round " << round;
        EXPECT_EQ(loaded.MergerSaveData, expected.MergerSaveData) << "round " << round;
        EXPECT_EQ(loaded.mergerTutoIndex, expected.mergerTutoIndex) << "round " << round;
        EXPECT_TRUE(capture.Entries().empty());
        lastSeen = i;
    }
    EXPECT_GT(lastSeen, 1) << "the children never finished a save";
}

}  // namespace
