/*
 * Checks how a save configuration becomes a file path. A directory mode, folder, name and
 * extension are joined into one path, either under the test's data folder or from a full path, and
 * a full path can also be split back into those parts. Numbered iterations build on the same
 * naming, and the last test checks that a created record carries a configuration of its own.
 */
#include "framework/save/FileConfiguration.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "framework/save/ScriptableSaveData.h"

using BrisvaneTools::Core::Save::FileConfiguration;
using BrisvaneTools::Core::Save::ScriptableSaveData;
using Mode = FileConfiguration::DirectoryMode;

namespace {

class FileConfigurationTest : public SaveFolderTest {};

TEST_F(FileConfigurationTest, IterationNames) {
    // Iterations up to 1 use the bare name. From 2 on the number is padded to four digits, and a
    // longer one such as 12345 is kept whole.
    const std::vector<std::pair<int, std::string>> cases = {
        {-3, "mySave"},     {0, "mySave"},       {1, "mySave"},
        {2, "mySave_0002"}, {12, "mySave_0012"}, {12345, "mySave_12345"},
    };
    for (const auto& [i, name] : cases)
        EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", i), name) << i;
}

TEST_F(FileConfigurationTest, PathsFromModesAndFullPaths) {
    const FileConfiguration defaults;
    EXPECT_EQ(defaults.GetFilePath(), InData("mySave.save"));
    EXPECT_EQ(FileConfiguration(Mode::RelativeToPersistentDataPath, "a/b", "n", "e").GetFilePath(),
              InData("a/b/n.e"));
    EXPECT_EQ(FileConfiguration(Mode::FullPath, "/srv/x", "n", "e").GetFilePath(), "/srv/x/n.e");

    // Only the last dot separates the extension, so game.v2.dat gives the name game.v2 and the
    // extension dat.
    const FileConfiguration full("/srv/saves/game.v2.dat");
    EXPECT_EQ(full.directoryMode, Mode::FullPath);
    EXPECT_EQ(full.directory, "/srv/saves");
    EXPECT_EQ(full.fileName, "game.v2");
    EXPECT_EQ(full.fileExtension, "dat");
    EXPECT_EQ(full.GetFilePath(), "/srv/saves/game.v2.dat");
}

TEST_F(FileConfigurationTest, CreateIterationFromSkipsExistingFiles) {
    const FileConfiguration base(Mode::RelativeToPersistentDataPath, "it", "slot", "save");
    FileConfiguration first = FileConfiguration::CreateIterationFrom(base, -1);
    EXPECT_EQ(first.directoryMode, Mode::FullPath);
    EXPECT_EQ(first.GetFilePath(), InData("it/slot.save"));
    Write(InData("it/slot.save"), "x");
    Write(InData("it/slot_0002.save"), "x");
    // With -1 the first free name is chosen: slot and slot_0002 exist, so slot_0003 is next. An
    // explicit 2 gives slot_0002 even though that file exists.
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, -1).GetFilePath(), InData("it/slot_0003.save"));
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, 2).GetFilePath(), InData("it/slot_0002.save"));
}

TEST_F(FileConfigurationTest, CreateGivesARecordItsOwnFile) {
    auto data = ScriptableSaveData::Create("store-1");
    EXPECT_EQ(data->saveFileConfig().GetFilePath(), InData("store-1.save"));
}

}  // namespace
