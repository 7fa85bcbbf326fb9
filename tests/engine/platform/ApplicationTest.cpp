/*
 * Checks the stored device identifier, the application's facts and settings, and the record of
 * haptic presets. The fixture points the data folder at a directory of its own for each case and
 * resets the static Application state before and after. Reset forgets what the process remembers
 * but leaves the files alone, which is how a test imitates a restart.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::DeleteRecursive(folder);
        Paths::CreateDirectories(folder);
        Application::Reset();
    }
    void TearDown() override { Application::Reset(); }
    // CTest runs the cases of this suite in parallel: each needs a folder of its own.
    static std::string CaseFolder(const char* suffix) {
        return Paths::Join(TEST_BINARY_DIR,
                           std::string("app-data-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix);
    }
    // Declared before the override, which is constructed from it. Both exist before SetUp empties
    // the directory.
    std::string folder = CaseFolder("");
    ScopedDataFolderOverride dataFolder{folder};
};

TEST_F(ApplicationTest, DeviceIdentifierIsKeptAcrossRuns) {
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    Application::Reset();  // as if the program started again
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // Another data folder is another installation.
    const std::string other = CaseFolder("-2");
    // Clears what an earlier run may have left. Application is not reset after the switch, so the
    // identifier has to follow the data folder in use and not a remembered value.
    Paths::DeleteRecursive(other);
    ScopedDataFolderOverride second(other);
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, DamagedDeviceIdentifierFileIsReplaced) {
    // The text is neither 32 characters long nor all hexadecimal, so it is discarded and a new
    // identifier is written back, followed by a newline.
    ASSERT_TRUE(WriteFileAtomic(Paths::Join(folder, "device-id"), "not an id"));
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadTextFile(Paths::Join(folder, "device-id")).value_or(""), id + "\n");
}

TEST_F(ApplicationTest, FactsForTheConsole) {
    EXPECT_FALSE(Application::ProductName().empty());
    EXPECT_FALSE(Application::Platform().empty());
    EXPECT_EQ(Application::BuildGuid(), Application::BuildGuid());
    EXPECT_EQ(Application::BuildGuid().size(), 32u);
    // A rate of 0 is not kept as given; it reads back as -1.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_STREQ(Application::ReachabilityName(NetworkReachability::ReachableViaCarrierDataNetwork),
                 "ReachableViaCarrierDataNetwork");
}

TEST(HapticsTest, PresetsAreRecordedWithoutADevice) {
    Haptics::ClearRecord();
    Haptics::Play(HapticPreset::Success);
    // Disabling haptics does not stop the recording: LightImpact is still listed. The record and
    // the switch are static, so both are put back for other tests.
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::LightImpact);
    Haptics::SetEnabled(true);
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::LightImpact}));
    Haptics::ClearRecord();
}

}  // namespace
}  // namespace engine
