/*
 * Checks how the shared list of menu tags is loaded from its file, when the defaults replace it,
 * and how a manager uses it. The list lives both in a static instance and on disk, so the fixture
 * empties both before a test. Loading prefers an accepted file over the tags passed in, and
 * failures are logged without leaving the list unset.
 */
#include "framework/menus/MenuTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixtures.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace {

using BrisvaneTools::Menus::MenuTags;
using Tags = std::vector<std::string>;

const Tags kDefaults{"Default", "Popup"};

// ASSERT_TRUE returns from this helper, not from the test that calls it, so a failed write is
// recorded and the caller goes on.
void WriteTagsFile(const std::string& text) {
    const std::string path = MenuTags::SaveMenuTagsPath();
    ASSERT_TRUE(engine::Paths::CreateDirectories(engine::Paths::Directory(path)));
    ASSERT_TRUE(engine::WriteFileAtomic(path, text));
}

class MenuTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MenuTags::Clear();
        engine::Paths::DeleteRecursive(engine::Paths::Directory(MenuTags::SaveMenuTagsPath()));
    }
    void TearDown() override { MenuTags::Clear(); }
};

TEST_F(MenuTagsTest, WithoutAFileTheDefaultsAreWrittenAndReadBack) {
    MenuTags::CreateFromLoad(kDefaults);
    ASSERT_TRUE(MenuTags::Exists());
    EXPECT_EQ(MenuTags::Instance()->Tags, kDefaults);
    EXPECT_EQ(engine::ReadTextFile(MenuTags::SaveMenuTagsPath()), "Default\nPopup\n");

    MenuTags::Clear();
    // Clear dropped the instance but not the file, so the tags passed here lose against those
    // stored by the first load.
    MenuTags::CreateFromLoad({"Other"});
    EXPECT_EQ(MenuTags::Instance()->Tags, kDefaults);
}

struct FileCase {
    const char* name;
    std::string text;
    Tags tags;  // empty: rejected, defaults used
};

TEST_F(MenuTagsTest, FileContentsAreCheckedBeforeUse) {
    std::string many;
    // T0 to T30 make 31 tags, one more than the 30 allowed.
    for (int i = 0; i < 31; ++i) many += "T" + std::to_string(i) + "\n";
    // The byte-order mark is a literal of its own because a hex escape would take in the A after
    // it as another digit. The binary text gives its length, 4, as the string would otherwise end
    // at the zero byte and hold a plain A.
    const FileCase cases[] = {
        {"LF", "A\nB\nC\n", {"A", "B", "C"}},
        {"CR LF and CR", "A\r\nB\rC", {"A", "B", "C"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "A\n",
         {"A"}},
        {"empty line", "Default\n\nShop\n", {}},
        {"empty file", "", {}},
        {"more than 30", many, {}},
        {"binary", std::string("A\0B\n", 4), {}},
    };
    for (const FileCase& c : cases) {
        MenuTags::Clear();
        WriteTagsFile(c.text);
        engine::LogCapture log;
        MenuTags::CreateFromLoad(kDefaults);
        ASSERT_TRUE(MenuTags::Exists()) << c.name;
        if (c.tags.empty()) {
            EXPECT_EQ(MenuTags::Instance()->Tags, kDefaults) << c.name;
            EXPECT_EQ(log.Count(engine::LogKind::Error), 1) << c.name;
        } else {
            EXPECT_EQ(MenuTags::Instance()->Tags, c.tags) << c.name;
            EXPECT_TRUE(log.Messages().empty()) << c.name;
        }
    }
}

TEST_F(MenuTagsTest, UnreadableOrUnwritableFilesLogAndKeepTheTags) {
    // A folder where the file should be: neither readable nor replaceable.
    ASSERT_TRUE(engine::Paths::CreateDirectories(MenuTags::SaveMenuTagsPath()));
    engine::LogCapture log;
    MenuTags::CreateFromLoad(kDefaults);
    EXPECT_EQ(MenuTags::Instance()->Tags, kDefaults);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);

    log.Clear();
    // The tags change in memory even though they cannot be stored.
    MenuTags::Create({"Kept"});
    EXPECT_EQ(MenuTags::Instance()->Tags, Tags{"Kept"});
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
}

class MenuTagsManagerTest : public MenuFixtures::MenuTest {};

TEST_F(MenuTagsManagerTest, ManagerPrefersTheTagsHolder) {
    ASSERT_TRUE(LoadManager());
    EXPECT_EQ(manager->MenusTags(), (Tags{"Default", "Popup", "Shop"}));
    MenuTags::Create({"FromFile"});
    EXPECT_EQ(manager->MenusTags(), Tags{"FromFile"});
    // Selection by tag still reads the manager's own list.
    EXPECT_EQ(manager->MenusWithTag("Default").size(), 1u);
}

}  // namespace
