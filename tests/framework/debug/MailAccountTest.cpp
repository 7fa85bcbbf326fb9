// The mail account's deployment file: only a well-formed file its owner alone can read
// gives an account, and no log line ever carries the password.
#include "framework/debug/MailAccount.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "framework/debug/Pyxal.h"

namespace {

using namespace BrisvaneTools::Pyxal;

// Distinctive enough that finding it in a log line means the password was written there.
constexpr const char* kPassword = "hunter2-Xq9";

// Holds the required fields alone and ends in the closing brace. Cases that need more cut that
// last character and append, say, ,"port":2525} in its place.
std::string Valid() {
    return std::string(R"({"host":"smtp.example.org","address":"qa@example.org","password":")") + kPassword +
           "\"}";
}

std::string WriteFile(const std::string& name, const std::string& text, mode_t mode) {
    const std::string path = (std::filesystem::path(engine::DataFolder::Path()) / name).string();
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the mode changes. Setting the mode afterwards makes it exact whatever the umask is.
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
    return path;
}

// The kind of the single line tells the two refusals apart: Warning for a file that others may
// read or write, Error for content that does not hold up. An accepted file writes nothing, so the
// kind given in those rows is not used.
TEST(MailAccount, OnlyAWellFormedOwnerOnlyFileGivesAnAccount) {
    struct Case {
        const char* what;
        std::string text;
        mode_t mode;
        bool accepted;
        engine::LogKind line;  // the one line written when refused
    };
    // The broken JSON and the array both contain the password, so an error text that quoted its
    // input would be caught. The permission rows use valid content, which leaves the mode as the
    // only reason to refuse.
    const Case cases[] = {
        {"owner only", Valid(), 0600, true, engine::LogKind::Log},
        {"owner read only", Valid(), 0400, true, engine::LogKind::Log},
        {"readable by everyone", Valid(), 0644, false, engine::LogKind::Warning},
        {"readable by the group", Valid(), 0640, false, engine::LogKind::Warning},
        {"writable by the group", Valid(), 0620, false, engine::LogKind::Warning},
        {"broken JSON around the password", std::string(R"({"password":")") + kPassword + "\",", 0600, false,
         engine::LogKind::Error},
        {"not an object", std::string("[\"") + kPassword + "\"]", 0600, false, engine::LogKind::Error},
        {"no password", R"({"host":"smtp.example.org","address":"qa@example.org"})", 0600, false,
         engine::LogKind::Error},
        {"empty password", R"({"host":"h","address":"a","password":""})", 0600, false,
         engine::LogKind::Error},
        {"password not a text", R"({"host":"h","address":"a","password":42})", 0600, false,
         engine::LogKind::Error},
        {"no host", std::string(R"({"address":"a","password":")") + kPassword + "\"}", 0600, false,
         engine::LogKind::Error},
        {"port out of range", Valid().substr(0, Valid().size() - 1) + R"(,"port":70000})", 0600, false,
         engine::LogKind::Error},
        {"port not a number", Valid().substr(0, Valid().size() - 1) + R"(,"port":"587"})", 0600, false,
         engine::LogKind::Error},
        {"CA file not a text", Valid().substr(0, Valid().size() - 1) + R"(,"caFile":1})", 0600, false,
         engine::LogKind::Error},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file name, so none has to overwrite an earlier file, such as the
        // read-only one.
        const std::string path = WriteFile("account" + std::to_string(n++) + ".json", c.text, c.mode);
        engine::LogCapture capture;
        const auto account = LoadMailAccount(path);
        EXPECT_EQ(account.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(account->host, "smtp.example.org");
            EXPECT_EQ(account->adress, "qa@example.org");
            EXPECT_EQ(account->password.Reveal(), kPassword);
            EXPECT_TRUE(capture.Entries().empty());
        } else {
            ASSERT_EQ(capture.Entries().size(), 1u);
            EXPECT_EQ(capture.Entries()[0].kind, c.line);
        }
        // Checked for accepted files as well as refused ones.
        EXPECT_FALSE(capture.Contains(kPassword));
    }
}

TEST(MailAccount, TransportDefaultsToPort587AndTheSystemStore) {
    const std::string plain = WriteFile("plain.json", Valid(), 0600);
    const auto account = LoadMailAccount(plain);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->port, 587);
    EXPECT_TRUE(account->caFile.empty());
    // The CA file named here is not created by the test; the path has to come back as written,
    // still relative.
    const std::string test = WriteFile(
        "test.json", Valid().substr(0, Valid().size() - 1) + R"(,"port":2525,"caFile":"certs/relay.pem"})",
        0600);
    const auto custom = LoadMailAccount(test);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->port, 2525);
    EXPECT_EQ(custom->caFile, "certs/relay.pem");
}

// A missing file is an ordinary state and gets a plain Log line, while a path that exists but is a
// folder counts as an Error. Both give no account.
TEST(MailAccount, MissingFileOrFolderGivesNoAccount) {
    engine::LogCapture capture;
    EXPECT_FALSE(
        LoadMailAccount((std::filesystem::path(engine::DataFolder::Path()) / "absent.json").string()));
    EXPECT_FALSE(LoadMailAccount(engine::DataFolder::Path()));
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].kind, engine::LogKind::Log);
    EXPECT_EQ(capture.Entries()[1].kind, engine::LogKind::Error);
}

// Pyxal keeps the account in static state, so what one load stores stays until the next load. The
// test loads twice to show that a refusal empties that state.
TEST(MailAccount, PyxalReadsTheDataFolderFileAndARefusedOneClearsTheAccount) {
    engine::LogCapture capture;
    // Written under the name that DefaultPath points to, which is the file whose mode is changed
    // below.
    WriteFile(std::string(MailAccount::kFileName), Valid(), 0600);
    ASSERT_TRUE(Pyxal::LoadAccount());
    EXPECT_TRUE(Pyxal::HasAccount());
    EXPECT_EQ(Pyxal::host(), "smtp.example.org");
    EXPECT_EQ(Pyxal::adress(), "qa@example.org");
    EXPECT_EQ(Pyxal::password().Reveal(), kPassword);

    ::chmod(MailAccount::DefaultPath().c_str(), 0644);
    // The content is still valid and only the mode differs. The account from the first load must
    // not survive the refusal: address and password are both empty afterwards.
    EXPECT_FALSE(Pyxal::LoadAccount());
    EXPECT_FALSE(Pyxal::HasAccount());
    EXPECT_EQ(Pyxal::adress(), "");
    EXPECT_TRUE(Pyxal::password().Empty());
    EXPECT_FALSE(capture.Contains(kPassword));
}

}  // namespace
