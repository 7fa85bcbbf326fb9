// What the save framework refuses to read, what it will not write, and that a
// file it could not read survives for recovery by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/save/FileConfiguration.h"
#include "framework/save/RecordJson.h"
#include "framework/save/ScriptableSaveData.h"
#include "framework/save/SerializationManager.h"

using namespace BrisvaneTools::Core::Save;
using Mode = SerializationManager::ExistingFileResolveMode;

namespace {

enum class Shade : std::int32_t { Light = 0, Dark = 1 };

struct Part : Record {
    std::int32_t count = 1;
    void VisitFields(FieldVisitor& v) override { v.Field("count", count); }
};

struct Kit : Record {
    std::int32_t count = 5;
    float ratio = 0.5f;
    std::string name = "old";
    Shade shade = Shade::Dark;
    std::vector<Shade> shades{Shade::Light};
    Part part;
    std::vector<Part> parts;
    void VisitFields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("ratio", ratio);
        v.Field("name", name);
        v.Field("shade", shade);
        v.Field("shades", shades);
        v.Field("part", part);
        v.Field("parts", parts);
    }
};

class RecordLimitsTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::TypeRegistry::Global().Enum<Shade>("Tests.Shade",
                                                   {{"Light", Shade::Light}, {"Dark", Shade::Dark}});
    }
};

// Each value beyond its field: nothing changes, one error, and the reason line
// before it names the file and the field.
TEST_F(RecordLimitsTest, ValuesBeyondTheirFieldAreRefusedNamingTheField) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"count":18446744073709551586})",
         "field 'count': 18446744073709551586 is out of range for a 32-bit integer"},
        {R"({"count":-2147483649})", "field 'count': -2147483649 is out of range for a 32-bit integer"},
        {R"({"shade":4294967297})", "field 'shade': 4294967297 is out of range for a 32-bit integer"},
        {R"({"shade":7})", "field 'shade': 7 is not a member of Tests.Shade"},
        {R"({"shades":[1,2]})", "field 'shades[1]': 2 is not a member of Tests.Shade"},
        {R"({"ratio":1e39})", "field 'ratio': 1e+39 is out of range for a float"},
        {R"({"part":{"count":2147483648}})",
         "field 'part.count': 2147483648 is out of range for a 32-bit integer"},
        {R"({"parts":[{"count":1},{"count":"x"}]})",
         "field 'parts[1].count': expected an integer, got \"x\""},
        {std::string("{\"count\":1}\0{\"count\":2}", 23),
         "not one valid JSON document (a NUL byte at offset 11)"},
    };
    const std::string path = InData("kit.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(path, c.text);
        Kit kit;
        engine::LogCapture capture;
        EXPECT_FALSE(SerializationManager::OverwriteFromJson(kit, path));
        EXPECT_EQ(kit.count, 5);
        EXPECT_EQ(kit.shade, Shade::Dark);
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 1);
        EXPECT_EQ(capture.Messages(),
                  (std::vector<std::string>{"[Save] " + path + ": " + c.reason,
                                            "[Save] Error, fail to load file at " + path}));
    }
}

// Files written before numbers were checked hold null where a float was NaN.
TEST_F(RecordLimitsTest, NullForANumberKeepsTheFieldAndLoadsTheRest) {
    const std::string path = InData("kit.json");
    Write(path, R"({"count":null,"ratio":null,"name":"new","part":{"count":null}})");
    Kit kit;
    kit.part.count = 9;
    engine::LogCapture capture;
    EXPECT_TRUE(SerializationManager::OverwriteFromJson(kit, path));
    EXPECT_EQ(kit.count, 5);
    EXPECT_EQ(kit.ratio, 0.5f);
    EXPECT_EQ(kit.part.count, 9);
    EXPECT_EQ(kit.name, "new");
    EXPECT_EQ(capture.Count(engine::LogKind::Warning), 3);
    EXPECT_TRUE(capture.Contains("[Save] " + path + ": field 'part.count' is null; it keeps its value"));
    // A string field still refuses null.
    Write(path, R"({"name":null})");
    EXPECT_FALSE(SerializationManager::OverwriteFromJson(kit, path));
}

TEST_F(RecordLimitsTest, NumbersJsonCannotHoldAreWrittenAsZero) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        Kit kit;
        kit.ratio = bad;
        engine::LogCapture capture;
        ASSERT_TRUE(SerializationManager::SaveToJson(kit, InData("kit.json"), Mode::Replace));
        EXPECT_EQ(capture.Count(engine::LogKind::Warning), 1);
        EXPECT_TRUE(capture.Contains("[Save] Field 'ratio' holds"));
        Kit back;
        EXPECT_TRUE(SerializationManager::OverwriteFromJson(back, InData("kit.json")));
        EXPECT_EQ(back.ratio, 0.0f);
    }
    Kit nested;
    nested.parts.resize(2);
    engine::LogCapture capture;
    nested.ratio = std::nanf("");
    RecordJson::ToJsonText(nested);
    EXPECT_EQ(capture.Messages().size(), 1u);
}

// Found by the save_text fuzz target: the largest float's shortest text reads
// back as a double just above the largest float, and was refused.
TEST_F(RecordLimitsTest, ExtremeFloatsReadBack) {
    for (const float f : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest()}) {
        Kit kit;
        kit.ratio = f;
        Kit back;
        ASSERT_TRUE(RecordJson::OverwriteFromText(back, RecordJson::ToJsonText(kit))) << f;
        EXPECT_EQ(back.ratio, f);
    }
}

// A binary record whose body claims more than it holds, or nests without end.
TEST_F(RecordLimitsTest, HostileBinaryBodiesAreRefusedWithOneError) {
    ASSERT_TRUE(SerializationManager::SaveToBinary(Kit(), InData("good.bin"), Mode::Replace));
    const std::string good = Read(InData("good.bin"));
    const std::vector<std::uint8_t> body = engine::Json::to_cbor(RecordJson::ToJson(Kit()));
    const std::string header = good.substr(0, good.size() - body.size());
    const std::string bodies[] = {
        std::string("\x9B\x10\0\0\0\0\0\0\0", 9),  // an array of 2^60 items
        std::string("\xBB\x10\0\0\0\0\0\0\0", 9),  // a map of 2^60 items
        std::string(100000, '\x81') + '\x01',      // 100,000 nested one-item arrays
        std::string(body.begin(), body.end()) + "x",
    };
    for (const std::string& b : bodies) {
        Write(InData("bad.bin"), header + b);
        engine::LogCapture capture;
        EXPECT_EQ(SerializationManager::LoadFromBinary<Kit>(InData("bad.bin")), nullptr);
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 1);
    }
    EXPECT_NE(SerializationManager::LoadFromBinary<Kit>(InData("good.bin")), nullptr);
}

// An unreadable record file is moved aside before the reset record can be saved
// over it; the newest three stay.
TEST_F(RecordLimitsTest, UnreadableFilesAreMovedAsideKeepingTheNewestFew) {
    ScriptableSaveData data;
    const std::string file = InData("mySave.save");
    for (int i = 1; i <= 4; ++i) {
        Write(file, "{broken " + std::to_string(i));
        engine::LogCapture capture;
        EXPECT_FALSE(data.Load());
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 1);
        EXPECT_TRUE(capture.Contains("[Save] The unreadable file " + file + " was moved aside to " + file +
                                     ".unreadable"));
        data.Save();
    }
    EXPECT_EQ(Read(file + ".unreadable"), "{broken 4");
    EXPECT_EQ(Read(file + ".unreadable.1"), "{broken 3");
    EXPECT_EQ(Read(file + ".unreadable.2"), "{broken 2");
    EXPECT_EQ(engine::Paths::ListFiles(Data()).size(), 4u);

    // A missing file is the first launch: nothing to keep.
    engine::Paths::Delete(file);
    engine::LogCapture capture;
    EXPECT_FALSE(data.Load());
    EXPECT_FALSE(capture.Contains("moved aside"));
    EXPECT_EQ(Read(file + ".unreadable"), "{broken 4");
}

// A file name and extension of "." and "" would make the save path a folder (the
// data folder's parent for ".."); a folder that is a link out of the data folder
// would take saves and deletes elsewhere.
TEST_F(RecordLimitsTest, NamesOfFoldersAndLinksOutAreRefused) {
    using DirectoryMode = FileConfiguration::DirectoryMode;
    engine::Paths::CreateDirectories(Outside());
    Write(engine::Paths::Join(Outside(), "mySave.save"), "outside");
    std::filesystem::create_directory_symlink(Outside(), InData("link"));
    engine::Paths::CreateDirectories(InData("real"));
    const FileConfiguration refused[] = {
        {DirectoryMode::RelativeToPersistentDataPath, "", ".", ""},
        {DirectoryMode::RelativeToPersistentDataPath, "", "", ""},
        {DirectoryMode::RelativeToPersistentDataPath, "", "", "."},
        {DirectoryMode::RelativeToPersistentDataPath, "", "..", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "real", ".", ""},
        {DirectoryMode::RelativeToPersistentDataPath, "link", "mySave", "save"},
        {DirectoryMode::RelativeToPersistentDataPath, "link/sub", "mySave", "save"},
    };
    for (const FileConfiguration& config : refused) {
        SCOPED_TRACE(config.directory + "|" + config.fileName + "|" + config.fileExtension);
        engine::LogCapture capture;
        EXPECT_EQ(config.GetFilePath(), "");
        EXPECT_TRUE(capture.Contains("[Save] Error, unsafe file configuration refused"));
        ScriptableSaveData data;
        data.SetSaveConfig(config);
        data.Save();
        data.DeleteFile();
        EXPECT_EQ(Read(engine::Paths::Join(Outside(), "mySave.save")), "outside");
        EXPECT_TRUE(engine::Paths::IsDirectory(InData("real")));
        EXPECT_FALSE(engine::Paths::Exists(engine::Paths::Join(Outside(), "sub")));
    }
    const FileConfiguration inside(DirectoryMode::RelativeToPersistentDataPath, "real/deeper", "mySave",
                                   "save");
    EXPECT_EQ(inside.GetFilePath(), InData("real/deeper/mySave.save"));
}

}  // namespace
