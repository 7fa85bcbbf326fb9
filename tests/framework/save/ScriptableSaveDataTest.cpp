/*
 * Tests the saved game record from its exact bytes on disk to its behaviour on damaged input. Most
 * tests write a file or call Save, call Load on a separate record, then compare fields, log
 * entries and the files in the data folder. A failed Load resets CurrentLevel to 0 and leaves the
 * other fields alone, and an unreadable file is moved aside so that the next Save cannot overwrite
 * it. Where a record is saved is decided by the configuration set in code, never by the one stored
 * in the file. The last test starts from an authored asset instead of a default record.
 */
#include "framework/save/ScriptableSaveData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/log/Log.h"

using BrisvaneTools::Core::Save::FileConfiguration;
using BrisvaneTools::Core::Save::ScriptableSaveData;

namespace {

// The exact text of a saved record: one line, no spaces, saveConfig first. The adjacent literals
// join without a line break, so changing the order or the spacing of the fields breaks the byte
// comparison.
constexpr const char* kExampleLine =
    R"({"saveConfig":{"directoryMode":0,"directory":"","fileName":"mySave","fileExtension":"save"},)"
    R"("CurrentLevel":3,"Currency":120,"MergerSaveData":"","mergerTutoIndex":0})";

class ScriptableSaveDataTest : public SaveFolderTest {};

TEST_F(ScriptableSaveDataTest, FreshRecordWritesTheExampleLineByteForByte) {
    ScriptableSaveData data;
    data.CurrentLevel = 3;
    data.Currency = 120;
    data.Save();
    EXPECT_EQ(Read(InData("mySave.save")), kExampleLine);

    // And the example line reads back into the same values.
    ScriptableSaveData loaded;
    // A value unlike the one in the file, so the check for 120 proves that Load replaced it.
    loaded.Currency = 7;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.CurrentLevel, 3);
    EXPECT_EQ(loaded.Currency, 120);
    loaded.Save();
    EXPECT_EQ(Read(InData("mySave.save")), kExampleLine);
}

TEST_F(ScriptableSaveDataTest, SaveAndLoadReproduceAllGameFields) {
    ScriptableSaveData data;
    data.SetSaveConfig(FileConfiguration(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath,
                                         "slots/one", "game", "dat"));
    data.CurrentLevel = 12;
    data.Currency = -5;
    // Quotes, a backslash, a line break and a two-byte UTF-8 character all need correct escaping
    // or copying to come back unchanged.
    data.MergerSaveData = "Passer:2,Shooter:4,\"quoted\"\\\n\xC3\xA9";
    data.mergerTutoIndex = 2;
    data.Save();
    // The folders slots/one did not exist before, so Save has to create them.
    ASSERT_TRUE(engine::Paths::IsFile(InData("slots/one/game.dat")));

    ScriptableSaveData loaded;
    // The configuration must be set before Load; a new record would look for mySave.save in the
    // data folder.
    loaded.SetSaveConfig(data.GetSaveConfig());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.CurrentLevel, 12);
    EXPECT_EQ(loaded.Currency, -5);
    EXPECT_EQ(loaded.MergerSaveData, data.MergerSaveData);
    EXPECT_EQ(loaded.mergerTutoIndex, 2);
}

TEST_F(ScriptableSaveDataTest, KeysMissingFromTheFileKeepTheirValues) {
    // The unknown key holds nested values, which the reader has to skip whole to reach
    // mergerTutoIndex after it. The two keys left out keep what the record held before.
    Write(InData("mySave.save"), R"({"CurrentLevel":4,"unknown":[1,{"x":2}],"mergerTutoIndex":1})");
    ScriptableSaveData data;
    data.Currency = 250;
    data.MergerSaveData = "Sprinter:1";
    ASSERT_TRUE(data.Load());
    EXPECT_EQ(data.CurrentLevel, 4);
    EXPECT_EQ(data.Currency, 250);
    EXPECT_EQ(data.MergerSaveData, "Sprinter:1");
    EXPECT_EQ(data.mergerTutoIndex, 1);
}

TEST_F(ScriptableSaveDataTest, SaveConfigInTheFileNeverDecidesWhereTheNextSaveGoes) {
    const std::string outsideFolder = Outside();
    // Three stored configurations: a full path outside the data folder, a relative one that climbs
    // out of it, and a value of the wrong type. None of them makes Load fail, because the stored
    // configuration is not applied.
    for (const std::string& config : {
             R"({"directoryMode":1,"directory":")" + outsideFolder +
                 R"(","fileName":"stolen","fileExtension":"txt"})",
             std::string(
                 R"({"directoryMode":0,"directory":"../../escape","fileName":"x","fileExtension":"save"})"),
             std::string(R"("not an object")"),
         }) {
        Write(InData("mySave.save"), R"({"saveConfig":)" + config + R"(,"CurrentLevel":6})");
        ScriptableSaveData data;
        ASSERT_TRUE(data.Load()) << config;
        EXPECT_EQ(data.CurrentLevel, 6);
        EXPECT_EQ(data.GetSaveConfig(), FileConfiguration());
        data.CurrentLevel = 7;
        data.Save();
        // Looks at both places a wrong save could show up: the outside folder must not exist, and
        // the data folder must hold the one usual file.
        EXPECT_FALSE(engine::Paths::Exists(outsideFolder));
        EXPECT_EQ(engine::Paths::ListFiles(Data()), std::vector<std::string>{"mySave.save"});
        EXPECT_NE(Read(InData("mySave.save")).find(R"("CurrentLevel":7)"), std::string::npos);
    }
}

// A missing file counts as a failed load, but it is logged as a warning with no error. Keeping the
// currency lets a record start with authored coins.
TEST_F(ScriptableSaveDataTest, FirstLaunchWarnsAndResetsOnlyTheLevelCounter) {
    engine::LogCapture capture;
    ScriptableSaveData data;
    data.CurrentLevel = 9;
    data.Currency = 100;
    data.mergerTutoIndex = 3;
    EXPECT_FALSE(data.Load());
    EXPECT_EQ(data.CurrentLevel, 0);
    EXPECT_EQ(data.Currency, 100);
    EXPECT_EQ(data.mergerTutoIndex, 3);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].kind, engine::LogKind::Warning);
    EXPECT_EQ(capture.Entries()[0].message,
              "[Save] Error, can not load from path " + InData("mySave.save") + ", file does not exist");
}

TEST_F(ScriptableSaveDataTest, MalformedFilesLogOneErrorAndReset) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::string deep(200000, '[');
    // This line is well-formed JSON with the right types, so its size is the only ground for
    // refusing it.
    std::string hugeLine =
        R"({"CurrentLevel":1,"MergerSaveData":")" + std::string(10 * 1024 * 1024, 'a') + R"("})";
    // Each text fails for its own reason. The truncated one stops just after the opening quote of
    // the fileName value, and 2147483648 is one above the largest 32-bit integer. The text with a
    // NUL starts with a whole valid record, so a reader that stopped at the NUL would accept it;
    // its length is given explicitly because the literal would otherwise end there.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", std::string(kExampleLine).substr(0, 60)},
        {"not json", "level=3;coins=120"},
        {"array", "[1,2,3]"},
        {"string for a number", R"({"CurrentLevel":"3","Currency":120})"},
        {"float for an int", R"({"CurrentLevel":3.5})"},
        {"number for a string", R"({"MergerSaveData":12})"},
        {"huge number", R"({"CurrentLevel":99999999999999999999999})"},
        {"above int32", R"({"Currency":2147483648})"},
        {"nested garbage", R"({"CurrentLevel":{"a":[{"b":[[[]]]}]}})"},
        {"deep nesting", deep},
        {"70,000 nested arrays", R"({"Currency":)" + std::string(70000, '[') + std::string(70000, ']') + "}"},
        {"bytes after a NUL", std::string(kExampleLine) + std::string("\0{}", 3)},
        {"trailing garbage", std::string(kExampleLine) + "x"},
        {"invalid utf-8", "{\"MergerSaveData\":\"\xFF\xFE\"}"},
        {"10 MB line", hugeLine},
    };
    for (const Case& c : cases) {
        Write(InData("mySave.save"), c.text);
        ScriptableSaveData data;
        data.CurrentLevel = 5;
        data.Currency = 42;
        data.MergerSaveData = "Passer:1";
        engine::LogCapture capture;
        EXPECT_FALSE(data.Load()) << c.what;
        EXPECT_EQ(data.CurrentLevel, 0) << c.what;
        // Shows that a refused file is not applied in part: the "string for a number" text also
        // holds a valid Currency of 120, yet the record keeps 42.
        EXPECT_EQ(data.Currency, 42) << c.what;
        EXPECT_EQ(data.MergerSaveData, "Passer:1") << c.what;
        // The reason, the load error, and where the file went.
        ASSERT_EQ(capture.Entries().size(), 3u) << c.what;
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 1) << c.what;
        // The wording of the reason differs from case to case, so only the start is compared;
        // rfind with position 0 matches at the beginning or not at all.
        EXPECT_EQ(capture.Entries()[0].message.rfind("[Save] " + InData("mySave.save") + ": ", 0), 0u)
            << c.what;
        EXPECT_EQ(capture.Entries()[1].message, "[Save] Error, fail to load file at " + InData("mySave.save"))
            << c.what;
        EXPECT_EQ(capture.Entries()[2].message, "[Save] The unreadable file " + InData("mySave.save") +
                                                    " was moved aside to " + InData("mySave.save.unreadable"))
            << c.what;
        // The next save writes a fresh file; the bad one is still there to recover by hand.
        data.Save();
        EXPECT_EQ(Read(InData("mySave.save")).rfind(R"({"saveConfig":)", 0), 0u) << c.what;
        // Compared inside EXPECT_TRUE so that a failure does not print the texts, one of which is
        // 10 MB. Each round moves another file aside, and the plain .unreadable name holds the
        // newest.
        EXPECT_TRUE(Read(InData("mySave.save.unreadable")) == c.text) << c.what;
    }
}

TEST_F(ScriptableSaveDataTest, MutatedFilesLoadWholeOrResetWithOneError) {
    // A fixed seed gives the same 400 texts on each run, so a failure can be repeated.
    std::mt19937 rng(2024);
    const std::string line = kExampleLine;
    static constexpr char kAlphabet[] = "{}[]\":,0123456789-.eE+ tfnaul\\\x00\xff";
    // The alphabet contains a NUL, so the length is passed explicitly; sizeof less 1 leaves out
    // only the terminator.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int round = 0; round < 400; ++round) {
        std::string text = line;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
            // The next edit takes a remainder by text.size(), which must not be zero.
            if (text.empty()) text = "{";
        }
        Write(InData("mySave.save"), text);
        ScriptableSaveData data;
        data.CurrentLevel = 5;
        engine::LogCapture capture;
        // Some edits leave a valid record, for example a changed digit, or a key turned into
        // "CurrentLevul", which is skipped as unknown. Such a load must log nothing; any other
        // must reset the level and log exactly one error.
        if (data.Load()) {
            EXPECT_TRUE(capture.Entries().empty()) << text;
        } else {
            EXPECT_EQ(data.CurrentLevel, 0) << text;
            EXPECT_EQ(capture.Count(engine::LogKind::Error), 1) << text;
        }
        EXPECT_EQ(data.GetSaveConfig(), FileConfiguration()) << text;
    }
}

TEST_F(ScriptableSaveDataTest, UnsafeConfigurationsAreRefusedWithALogLine) {
    // Ways to leave the chosen folder: climbing at the start or in the middle of the directory, an
    // absolute directory in relative mode, and separators in the file name or the extension. The
    // last entry shows that a full path does not excuse a climbing file name.
    const std::vector<FileConfiguration> unsafe = {
        {FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "..", "mySave", "save"},
        {FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "a/../../b", "mySave", "save"},
        {FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, Outside(), "mySave", "save"},
        {FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "", "../mySave", "save"},
        {FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "", "mySave", "save/../../x"},
        {FileConfiguration::DirectoryMode::FullPath, Outside(), "sub/../../mySave", "save"},
    };
    for (const FileConfiguration& config : unsafe) {
        ScriptableSaveData data;
        data.SetSaveConfig(config);
        data.CurrentLevel = 4;
        engine::LogCapture capture;
        data.Save();
        EXPECT_FALSE(data.Load());
        data.DeleteFile();
        EXPECT_EQ(data.CurrentLevel, 0);
        // Save, Load and DeleteFile each work out the path anew and each log one refusal, which
        // makes three.
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 3) << config.directory << " " << config.fileName;
        EXPECT_TRUE(capture.Contains("[Save] Error, unsafe file configuration refused"));
        EXPECT_FALSE(engine::Paths::Exists(Outside()));
        EXPECT_TRUE(engine::Paths::ListFiles(Data()).empty());
    }
}

// Full path mode may write outside the data folder, unlike relative mode, which refuses the same
// absolute directory in the test above.
TEST_F(ScriptableSaveDataTest, FullPathFolderIsUsedAsIs) {
    ScriptableSaveData data;
    data.SetSaveConfig(
        FileConfiguration(FileConfiguration::DirectoryMode::FullPath, Outside(), "full", "save"));
    data.Currency = 3;
    data.Save();
    EXPECT_TRUE(engine::Paths::IsFile(engine::Paths::Join(Outside(), "full.save")));
    EXPECT_TRUE(engine::Paths::ListFiles(Data()).empty());
    data.DeleteFile();
    EXPECT_FALSE(engine::Paths::Exists(engine::Paths::Join(Outside(), "full.save")));
}

}  // namespace

#include "engine/assets/Assets.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/save/SaveTypes.h"

namespace {

TEST_F(ScriptableSaveDataTest, AuthoredRecordGivesTheStartingValues) {
    // The types have to be registered before the asset is loaded, since the loader builds the
    // record from its registered description.
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::RegisterAssetsTypes(engine::TypeRegistry::Global());
    BrisvaneTools::Core::Save::RegisterSaveTypes(engine::TypeRegistry::Global());
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    engine::LogCapture capture;
    const auto* authored = engine::Assets::Load<ScriptableSaveData>("config/SaveData.json");
    ASSERT_NE(authored, nullptr);
    // The loaded asset is const, so the test plays on a clone and can later compare its currency
    // with the untouched original.
    ScriptableSaveData* record = engine::Assets::Clone(*authored);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSaveConfig(), FileConfiguration());
    EXPECT_GT(record->Currency, 0);
    record->CurrentLevel = 2;
    EXPECT_FALSE(record->Load());  // first launch: starting coins stay
    EXPECT_EQ(record->Currency, authored->Currency);
    record->Save();
    EXPECT_TRUE(engine::Paths::IsFile(InData("mySave.save")));
    // The capture began before the asset was loaded, so this covers loading, cloning, the first
    // launch and the save. The missing file adds only a warning.
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 0);
    // Comes last because the checks above still read the authored record.
    engine::Assets::UnloadAll();
}

}  // namespace
