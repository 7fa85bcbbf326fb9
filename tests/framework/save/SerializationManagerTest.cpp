/*
 * Tests how records are written to disk and read back, as JSON and as binary, and how a save
 * settles its target path when a file of that name is already there. Sample, with its nested Entry
 * values, is the record sent through the saving and loading calls; its field list decides what
 * gets stored. Paths are built with InData, and the tests then compare file contents, returned
 * results and captured log lines. A LogCapture is opened just before the calls it watches, because
 * the exact message counts checked afterwards would otherwise take in earlier messages.
 */
#include "framework/save/SerializationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "SaveTestSupport.h"
#include "engine/log/Log.h"
#include "framework/save/FileConfiguration.h"
#include "framework/save/RecordJson.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ScriptableSaveData.h"

using namespace BrisvaneTools::Core::Save;
using Mode = SerializationManager::ExistingFileResolveMode;

namespace {

// Stored as plain integers: the JSON expectations below show B as 1 and C as 2, so renumbering an
// enumerator changes the saved form.
enum class Kind : std::int32_t { A = 0, B = 1, C = 2 };

// A record with every field kind, as the datastores and configuration use them.
struct Entry : Record {
    std::string guid;
    std::string value;
    void VisitFields(FieldVisitor& v) override {
        v.Field("guid", guid);
        v.Field("value", value);
    }
};

// The defaults matter to the tests: a loaded value proves something only when it was first set to
// differ from them. The order of the Field calls is the order of the JSON keys, so moving a call
// breaks the exact text comparison in the first test.
struct Sample : Record {
    float ratio = 0.1f;
    bool on = true;
    Kind kind = Kind::B;
    std::vector<Kind> kinds{Kind::C, Kind::A};
    std::vector<Entry> entries;
    FileConfiguration where;
    void VisitFields(FieldVisitor& v) override {
        v.Field("ratio", ratio);
        v.Field("on", on);
        v.Field("kind", kind);
        v.Field("kinds", kinds);
        v.Field("entries", entries);
        v.Field("where", where);
    }
};

class SerializationManagerTest : public SaveFolderTest {};

TEST_F(SerializationManagerTest, RecordJsonKeepsDeclarationOrderAndShortFloats) {
    Sample s;
    s.entries.resize(2);
    s.entries[0].guid = "g1";
    s.entries[1].value = "{\"a\":1}";
    // The whole text is compared, so key order, spacing and number format are all fixed. 0.1f must
    // print as 0.1 and not as its longer double expansion, kinds {C, A} becomes [2,0], and the
    // quotes inside the second entry's value come out escaped.
    EXPECT_EQ(
        RecordJson::ToJsonText(s),
        R"({"ratio":0.1,"on":true,"kind":1,"kinds":[2,0],"entries":[{"guid":"g1","value":""},)"
        R"({"guid":"","value":"{\"a\":1}"}],"where":{"directoryMode":0,"directory":"","fileName":"mySave",)"
        R"("fileExtension":"save"}})");
}

TEST_F(SerializationManagerTest, ListsReadFromTheFileReplaceTheOldOnes) {
    Sample s;
    s.entries.resize(3);
    s.entries[2].value = "old";
    // The record starts with three entries and the text holds one, so the list must shrink to size
    // 1 rather than be merged by index. The new element leaves out guid, which therefore keeps its
    // default empty string.
    ASSERT_TRUE(RecordJson::OverwriteFromText(s, R"({"entries":[{"value":"new"}],"kinds":[]})"));
    ASSERT_EQ(s.entries.size(), 1u);
    EXPECT_EQ(s.entries[0].value, "new");
    EXPECT_EQ(s.entries[0].guid, "");
    EXPECT_TRUE(s.kinds.empty());
    // A badly shaped element changes nothing at all.
    EXPECT_FALSE(RecordJson::OverwriteFromText(s, R"({"ratio":2,"entries":[{"value":"x"},{"value":3}]})"));
    // The text gives ratio 2 before the bad second entry, whose value is a number instead of a
    // string. Still finding 0.1 shows that the good fields ahead of the fault were not applied
    // either.
    EXPECT_FLOAT_EQ(s.ratio, 0.1f);
    EXPECT_EQ(s.entries[0].value, "new");
    // 1e300 is a valid JSON number but far above the largest float, about 3.4e38, so it is refused
    // rather than turned into infinity.
    EXPECT_FALSE(RecordJson::OverwriteFromText(s, R"({"ratio":1e300})"));
    EXPECT_FALSE(RecordJson::OverwriteFromText(s, R"({"kinds":[1,"2"]})"));
}

TEST_F(SerializationManagerTest, IncrementPicksTheNextFreeName) {
    struct Case {
        std::vector<std::string> existing;
        std::string asked;
        std::string expected;
    };
    // An ending counts as a counter when it is an underscore and four digits: a_0041 moves on to
    // a_0042, while a_12 and a_b are treated as plain names and get _0001 appended. The counter
    // goes before the extension, or at the end when there is none, and digits in a folder name
    // such as slot_0001 are left alone.
    const std::vector<Case> cases = {
        {{}, "a.save", "a.save"},
        {{"a.save"}, "a.save", "a_0001.save"},
        {{"a.save", "a_0001.save"}, "a.save", "a_0002.save"},
        {{"a_b.save"}, "a_b.save", "a_b_0001.save"},
        {{"a_12.save"}, "a_12.save", "a_12_0001.save"},
        {{"a_0041.save"}, "a_0041.save", "a_0042.save"},
        {{"plain"}, "plain", "plain_0001"},
        {{"slot_0001/a.save"}, "slot_0001/a.save", "slot_0001/a_0001.save"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A folder per case keeps the files of one row from taking names in the next.
        const std::string folder = InData(fmt::format("case{}", i));
        for (const std::string& name : cases[i].existing) Write(engine::Paths::Join(folder, name), "x");
        std::string resolved;
        EXPECT_TRUE(SerializationManager::ResolveExistingFile(
            Mode::Increment, engine::Paths::Join(folder, cases[i].asked), resolved));
        EXPECT_EQ(resolved, engine::Paths::Join(folder, cases[i].expected)) << i;
    }
}

TEST_F(SerializationManagerTest, IncrementStopsAtTheThousandthCandidateWithoutOverwriting) {
    Write(InData("a.save"), "keep");
    // Together with a.save this takes the plain name and the counters 0001 to 0999, so the next
    // free candidate is a_1000.save.
    for (int i = 1; i < 1000; ++i) Write(InData(fmt::format("a_{:04d}.save", i)), "keep");
    std::string resolved;
    {
        // The thousandth candidate is still free: logged, and used.
        engine::LogCapture capture;
        EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, InData("a.save"), resolved));
        EXPECT_EQ(resolved, InData("a_1000.save"));
        EXPECT_EQ(capture.Messages(),
                  std::vector<std::string>{"count OUT, more than 1000 file with same user name"});
        EXPECT_EQ(capture.Entries()[0].kind, engine::LogKind::Log);
    }
    // With a_1000.save taken as well, the search has nowhere left to go, and the save must fail
    // instead of writing over the last candidate.
    Write(InData("a_1000.save"), "keep");
    engine::LogCapture capture;
    Sample s;
    EXPECT_FALSE(SerializationManager::SaveToJson(s, InData("a.save"), Mode::Increment));
    EXPECT_TRUE(capture.Contains("count OUT, more than 1000 file with same user name"));
    EXPECT_TRUE(
        capture.Contains("[Save] Error, can not solve conflict with file path name " + InData("a.save"),
                         engine::LogKind::Error));
    EXPECT_EQ(Read(InData("a_1000.save")), "keep");
    // 1001 is a.save plus the counters 1 to 1000: the failed save added no file.
    EXPECT_EQ(engine::Paths::ListFiles(Data()).size(), 1001u);
}

TEST_F(SerializationManagerTest, ReplaceIgnoreAndFolderCreation) {
    Sample s;
    // Neither folder level is made by the test, so the first save has to create both.
    const std::string path = InData("deep/er/file.json");
    EXPECT_TRUE(SerializationManager::SaveToJson(s, path, Mode::Replace));
    // Changed between the two saves so that the file shows which of them it holds.
    s.on = false;
    EXPECT_TRUE(SerializationManager::SaveToJson(s, path, Mode::Replace));
    EXPECT_NE(Read(path).find(R"("on":false)"), std::string::npos);

    // The value 7 must be refused just like Ignore. One target exists and the other does not,
    // which shows that Ignore fails even when there is no file to protect.
    for (Mode ignore : {Mode::Ignore, static_cast<Mode>(7)}) {
        for (const std::string& target : {path, InData("new.json")}) {
            engine::LogCapture capture;
            // Set back to true so that a write slipping through would replace the "on":false
            // checked after the loops.
            s.on = true;
            EXPECT_FALSE(SerializationManager::SaveToJson(s, target, ignore));
            EXPECT_EQ(capture.Messages(),
                      std::vector<std::string>{"[Save] Error, can not solve conflict with file path name " +
                                               target});
        }
    }
    EXPECT_NE(Read(path).find(R"("on":false)"), std::string::npos);
    EXPECT_FALSE(engine::Paths::Exists(InData("new.json")));
}

TEST_F(SerializationManagerTest, FailedWritesReportFailure) {
    // A plain file now holds the name that the save would need as a folder, so the write fails
    // even in Replace mode.
    Write(InData("blocker"), "a file where a folder should be");
    engine::LogCapture capture;
    Sample s;
    EXPECT_FALSE(SerializationManager::SaveToJson(s, InData("blocker/x.save"), Mode::Replace));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].kind, engine::LogKind::Error);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message after the
    // path free to vary.
    EXPECT_EQ(capture.Entries()[0].message.rfind(
                  "[Save] Error, fail to write file at " + InData("blocker/x.save"), 0),
              0u);
}

TEST_F(SerializationManagerTest, LoadFromJsonBuildsANewRecord) {
    Sample s;
    // Differs from the default B, so finding C after the load means it came from the file.
    s.kind = Kind::C;
    ASSERT_TRUE(SerializationManager::SaveToJson(s, InData("s.json"), Mode::Replace));
    auto loaded = SerializationManager::LoadFromJson<Sample>(InData("s.json"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->kind, Kind::C);

    engine::LogCapture capture;
    EXPECT_FALSE(SerializationManager::LoadFromJson<Sample>(InData("none.json")));
    Write(InData("bad.json"), "{");
    EXPECT_FALSE(SerializationManager::LoadFromJson<Sample>(InData("bad.json")));
    // Two failed loads give three messages: one warning for the missing file, then two for the
    // malformed one, first the parser's detail and then the general error.
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].kind, engine::LogKind::Warning);
    EXPECT_EQ(capture.Entries()[0].message, "[Save] Error, can not load from path " + InData("none.json"));
    EXPECT_EQ(capture.Entries()[1].message.rfind("[Save] " + InData("bad.json") + ": not one valid JSON", 0),
              0u);
    EXPECT_EQ(capture.Entries()[2].kind, engine::LogKind::Error);
    EXPECT_EQ(capture.Entries()[2].message, "[Save] Error, fail to load file at " + InData("bad.json"));
}

TEST_F(SerializationManagerTest, BinaryRoundTripsAndChecksTheRecordType) {
    Sample s;
    s.ratio = 0.75f;
    s.kinds = {Kind::B};
    s.entries.resize(1);
    // The length 5 is needed because the text begins with a null character; without it the string
    // would be built empty. The null and the 0xFF byte check that binary strings are stored by
    // length and not as text.
    s.entries[0].value = std::string("\0bin\xFF", 5);
    ASSERT_TRUE(SerializationManager::SaveToBinary(s, InData("s.bin"), Mode::Replace));
    auto loaded = SerializationManager::LoadFromBinary<Sample>(InData("s.bin"));
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->ratio, 0.75f);
    EXPECT_EQ(loaded->kinds, std::vector<Kind>{Kind::B});
    ASSERT_EQ(loaded->entries.size(), 1u);
    EXPECT_EQ(loaded->entries[0].value, s.entries[0].value);

    engine::LogCapture capture;
    // The file holds a Sample, so asking for an Entry must fail on the type check before any field
    // is read into the wrong record.
    EXPECT_FALSE(SerializationManager::LoadFromBinary<Entry>(InData("s.bin")));
    std::string truncated = Read(InData("s.bin"));
    // Half of the file still passes the class check, as the message expected below complains about
    // the body instead.
    Write(InData("cut.bin"), truncated.substr(0, truncated.size() / 2));
    EXPECT_FALSE(SerializationManager::LoadFromBinary<Sample>(InData("cut.bin")));
    EXPECT_FALSE(SerializationManager::LoadFromBinary<Sample>(InData("none.bin")));
    // Three failed loads give five messages: two for the wrong class, two for the cut file and one
    // for the missing file.
    ASSERT_EQ(capture.Messages().size(), 5u);
    EXPECT_EQ(capture.Messages()[0], "[Save] " + InData("s.bin") + ": not a binary record of this class");
    EXPECT_EQ(capture.Messages()[1], "[Save] Error, fail to load file at " + InData("s.bin"));
    EXPECT_EQ(capture.Messages()[2].rfind("[Save] " + InData("cut.bin") + ": not one valid record body", 0),
              0u);
    EXPECT_EQ(capture.Messages()[3], "[Save] Error, fail to load file at " + InData("cut.bin"));
    EXPECT_EQ(capture.Messages()[4], "[Save] Error, can not load from path " + InData("none.bin"));
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 3);
}

TEST_F(SerializationManagerTest, SaveManagerLoadsAndDeletes) {
    ScriptableSaveData data;
    data.Currency = 77;
    const std::string path = InData("m.save");
    EXPECT_TRUE(SaveManager<ScriptableSaveData>::Save(data, path, Mode::Replace));
    auto loaded = SaveManager<ScriptableSaveData>::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Currency, 77);
    engine::LogCapture capture;
    SaveManager<ScriptableSaveData>::DeleteSaveFile(path);
    // The second call finds the file already gone, which must pass without a log entry.
    SaveManager<ScriptableSaveData>::DeleteSaveFile(path);
    EXPECT_FALSE(engine::Paths::Exists(path));
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
