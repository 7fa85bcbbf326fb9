/*
 * Runs the demo store against real save files. Initialize reads the file and gives each element
 * its record or null, element edits stay in memory, and the store's Save writes the entries back.
 * Tests either let one store write and a second one read, or write the file by hand and compare
 * the entries after a save. Files hold entries for unknown identifiers too, and these have to
 * survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "tests/framework/datastores/DemoStore.h"

namespace {

using namespace demo;

// Each test gets an empty data folder of its own and a store named "demo".
class StoreSaveableTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = engine::Paths::Join(TEST_BINARY_DIR, "data-" + name);
        // Removes what an earlier run of the same test left, since "no file yet" is the starting
        // point of several tests.
        engine::Paths::DeleteRecursive(folder);
        engine::Paths::CreateDirectories(folder);
        dataFolder = std::make_unique<engine::ScopedDataFolderOverride>(folder);
    }

    std::string FilePath() const { return engine::Paths::Join(folder, "demo.save"); }
    // A failed ASSERT returns only from this helper, so the calling test carries on after it.
    void WriteFile(const std::string& text) const { ASSERT_TRUE(engine::WriteFileAtomic(FilePath(), text)); }
    // A missing file reads as an empty string, so callers can compare the text without checking
    // for the file first.
    std::string ReadFile() const { return engine::ReadTextFile(FilePath()).value_or(""); }

    // The entries of the file as "guid=value" in file order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        const auto json = engine::ParseJson(ReadFile());
        // A file that does not parse or has no list gives no entries, which then shows up as a
        // failed comparison rather than an exception.
        if (!json || !json->contains("datas")) return out;
        for (const auto& entry : (*json)["datas"])
            out.push_back(entry["guid"].get<std::string>() + "=" + entry["value"].get<std::string>());
        return out;
    }

    // A store of one upgrade "A" (authored level 1) and one character "B".
    struct Demo {
        // The elements are declared before the store, so they are destroyed after it and outlive
        // the pointers passed to SetElements.
        Upgrade upgrade{"A", "Speed", 1};
        Character character{"B", "Striker"};
        DemoStore store;
        Demo() {
            store.SetSaveName("demo");
            store.SetElements({&upgrade, &character});
        }
    };

    std::string folder;
    std::unique_ptr<engine::ScopedDataFolderOverride> dataFolder;
};

TEST_F(StoreSaveableTest, RoundTripsThroughItsFile) {
    {
        Demo first;
        engine::LogCapture log;
        first.store.Initialize();
        // No file yet: the elements keep what was authored.
        EXPECT_TRUE(first.upgrade.lastFromSaveWasNone);
        EXPECT_TRUE(first.character.lastFromSaveWasNone);
        EXPECT_EQ(first.upgrade.level, 1);
        EXPECT_TRUE(first.upgrade.IsInitialized() && first.character.IsInitialized());

        first.upgrade.level = 3;
        first.upgrade.unlocked = true;
        first.character.experience = 250;
        // The quotes test escaping at both levels: a quote becomes \" in the record's text, and
        // that becomes \\\" in the file.
        first.character.kit = "away \"stripes\"";
        first.store.Save();
    }
    EXPECT_EQ(ReadFile(),
              R"({"datas":[{"guid":"A","value":"{\"level\":3,\"unlocked\":true}"},)"
              R"({"guid":"B","value":"{\"experience\":250,\"kit\":\"away \\\"stripes\\\"\"}"}]})");

    // A new set of objects starts at level 1 with the kit "home", so the values below can only
    // come from the file.
    Demo second;
    second.store.Initialize();
    EXPECT_FALSE(second.upgrade.lastFromSaveWasNone);
    EXPECT_EQ(second.upgrade.level, 3);
    EXPECT_TRUE(second.upgrade.unlocked);
    EXPECT_EQ(second.character.experience, 250);
    EXPECT_EQ(second.character.kit, "away \"stripes\"");
}

TEST_F(StoreSaveableTest, ExistingEntriesKeepTheirPlaceAndNewOnesAreAppended) {
    // No element of the store has the identifier "C". Its entry keeps its place and its text,
    // without gaining an unlocked key, because no element rewrites it.
    WriteFile(R"({"datas":[{"guid":"C","value":"{\"level\":8}"}]})");
    Demo demo;
    demo.store.Initialize();
    demo.store.Save();
    EXPECT_EQ(Entries(), (std::vector<std::string>{R"(C={"level":8})", R"(A={"level":1,"unlocked":false})",
                                                   R"(B={"experience":0,"kit":"home"})"}));

    demo.upgrade.level = 2;
    demo.store.Save();
    // The second save updates the entry that the first one appended, so A stays at index 1 and the
    // count stays at 3.
    EXPECT_EQ(Entries()[1], R"(A={"level":2,"unlocked":false})");
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(StoreSaveableTest, ElementSaveWritesTheRecordNotTheFile) {
    Demo demo;
    engine::LogCapture log;
    demo.store.Initialize();
    demo.upgrade.level = 4;
    // An element's Save updates the store's record in memory. Only the store's own Save goes to
    // disk.
    demo.upgrade.Save();
    EXPECT_EQ(demo.store.GetStoreSave()->GetData("A"), R"({"level":4,"unlocked":false})");
    EXPECT_FALSE(engine::Paths::Exists(FilePath()));
}

TEST_F(StoreSaveableTest, SavingBeforeInitializeWritesNothing) {
    Demo demo;
    engine::LogCapture log;
    demo.store.Save();
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
    EXPECT_FALSE(engine::Paths::Exists(FilePath()));
}

TEST_F(StoreSaveableTest, ASaveNameThatLeavesTheDataFolderIsRefused) {
    Demo demo;
    demo.store.SetSaveName("../escaped");
    engine::LogCapture log;
    demo.store.Initialize();
    demo.store.Save();
    // A refused name costs the saving, not the start: the elements are still initialised.
    EXPECT_TRUE(demo.upgrade.IsInitialized());
    EXPECT_FALSE(engine::Paths::Exists(engine::Paths::Join(folder, "../escaped.save")));
    // At least one, because both Initialize and Save meet the bad name and the test does not fix
    // how many of them report it.
    EXPECT_GE(log.Count(engine::LogKind::Error), 1);
}

// Bad files: the affected element starts unsaved, one error or warning, the others
// load, and the next save keeps every usable entry. A file that cannot be read as
// a whole is moved aside first, so the save cannot destroy what it held.
struct BadFileCase {
    // The text is not copied, so whatever it points to must live until the loop over the cases
    // ends.
    const char* name;
    const char* file;
    bool upgradeLoaded;    // "A" got a record (level 5)
    bool characterLoaded;  // "B" got a record (experience 7)
    // Expected entries after the save, in file order and in the form that Entries() returns.
    std::vector<std::string> afterSave;
    bool setAside = false;
};

TEST_F(StoreSaveableTest, BadFilesLeaveTheAffectedElementsUnsaved) {
    // The expected entries: a1 and b0 are the authored states, a5 and b7 the states loaded from a
    // file.
    const std::string a1 = R"(A={"level":1,"unlocked":false})";
    const std::string a5 = R"(A={"level":5,"unlocked":false})";
    const std::string b0 = R"(B={"experience":0,"kit":"home"})";
    const std::string b7 = R"(B={"experience":7,"kit":"x"})";
    // The first three files are rejected as a whole, so neither element loads and both are
    // appended to a new file. In the others only single entries fail. An entry without a guid is
    // dropped, so B stays first and A is appended. With a duplicate guid the first entry wins
    // (level 5) and the second stays in the file unchanged. A value that cannot be used is
    // replaced in place by the element's current state, while "C" is kept even though its value is
    // not JSON.
    std::vector<BadFileCase> cases = {
        {"not JSON", R"({"datas":[{"guid":"A",)", false, false, {a1, b0}, true},
        {"datas not a list", R"({"datas":5})", false, false, {a1, b0}, true},
        {"entry value not text",
         R"({"datas":[{"guid":"A","value":{"level":5}}]})",
         false,
         false,
         {a1, b0},
         true},
        {"entry without guid",
         R"({"datas":[{"value":"{\"level\":5}"},{"guid":"B","value":"{\"experience\":7,\"kit\":\"x\"}"}]})",
         false,
         true,
         {b7, a1}},
        {"duplicate guid",
         R"({"datas":[{"guid":"A","value":"{\"level\":5}"},{"guid":"A","value":"{\"level\":9}"},)"
         R"({"guid":"C","value":"keep"}]})",
         true,
         false,
         {a5, R"(A={"level":9})", "C=keep", b0}},
        {"value not JSON",
         R"({"datas":[{"guid":"A","value":"{level"},{"guid":"C","value":"keep"}]})",
         false,
         false,
         {a1, "C=keep", b0}},
        {"value of the wrong shape",
         R"({"datas":[{"guid":"A","value":"{\"level\":\"high\"}"}]})",
         false,
         false,
         {a1, b0}},
        {"value not an object",
         R"({"datas":[{"guid":"B","value":"7"},{"guid":"A","value":"{\"level\":5}"}]})",
         true,
         false,
         {b0, a5}},
    };
    // 70,000 nested arrays as an element's value: refused by the parse, not the stack.
    const std::string deepValue = R"({"datas":[{"guid":"A","value":")" + std::string(70000, '[') +
                                  std::string(70000, ']') +
                                  R"("},{"guid":"B","value":"{\"experience\":7,\"kit\":\"x\"}"}]})";
    // deepValue owns this text and outlives the loop, so the pointer stays valid. Only A is lost
    // here; B's entry in the same file still loads.
    cases.push_back({"value nested too deep", deepValue.c_str(), false, true, {a1, b7}});
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the file that the previous case saved, as all cases share one folder.
        WriteFile(c.file);
        Demo demo;
        engine::LogCapture log;
        demo.store.Initialize();
        // Setting a file aside takes three messages, any other case exactly one. The next check
        // shows that none of them is a plain information message.
        EXPECT_EQ(log.Messages().size(), c.setAside ? 3u : 1u);
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Warning),
                  log.Messages().size());
        const std::string aside = demo.store.GetStoreSave()->saveFileConfig().GetFilePath() + ".unreadable";
        // The copy must match the bad file byte for byte. Where nothing is set aside there is no
        // copy, which reads as an empty string.
        EXPECT_EQ(engine::ReadTextFile(aside).value_or(""), c.setAside ? c.file : "");
        // Removed at once, or the next case would find this copy and fail its own check.
        engine::Paths::Delete(aside);
        EXPECT_EQ(!demo.upgrade.lastFromSaveWasNone, c.upgradeLoaded);
        // 5 is the level in the file and 1 the authored one, so the number tells which of them the
        // element ended up with.
        EXPECT_EQ(demo.upgrade.level, c.upgradeLoaded ? 5 : 1);
        EXPECT_EQ(!demo.character.lastFromSaveWasNone, c.characterLoaded);
        EXPECT_EQ(demo.character.experience, c.characterLoaded ? 7 : 0);
        EXPECT_TRUE(demo.upgrade.IsInitialized() && demo.character.IsInitialized());

        demo.store.Save();
        // Even after a rejected file, the save has to leave a complete file that parses.
        EXPECT_EQ(Entries(), c.afterSave);
    }
}

}  // namespace
