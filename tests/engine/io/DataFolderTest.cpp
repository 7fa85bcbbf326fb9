/*
 * Checks how DataFolder picks the folder for saved data: an override comes first, then
 * XDG_DATA_HOME, then .local/share under HOME, with company and product names appended to the last
 * two. The fixture redirects both variables into a scratch folder and resets DataFolder's static
 * settings before each test, since those settings carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScratchFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Points XDG_DATA_HOME and HOME at the scratch folder so the real one is never used.
class DataFolderTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The old values must be saved before the setenv calls below overwrite them.
        SaveEnv("XDG_DATA_HOME", m_xdg);
        SaveEnv("HOME", m_home);
        setenv("XDG_DATA_HOME", In("xdg").c_str(), 1);
        setenv("HOME", In("home").c_str(), 1);
        DataFolder::SetOverride("");
        DataFolder::SetCompanyAndProduct(std::string(DataFolder::kDefaultCompany),
                                         std::string(DataFolder::kDefaultProduct));
    }
    void TearDown() override {
        RestoreEnv("XDG_DATA_HOME", m_xdg);
        RestoreEnv("HOME", m_home);
        ScratchFolder::TearDown();
    }

private:
    // An empty optional stands for a variable that was not set, so that RestoreEnv can unset it
    // again instead of leaving it set but blank.
    static void SaveEnv(const char* name, std::optional<std::string>& out) {
        const char* v = std::getenv(name);
        out = v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void RestoreEnv(const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> m_xdg;
    std::optional<std::string> m_home;
};

TEST_F(DataFolderTest, DefaultsUnderXdgDataHomeAndIsCreated) {
    const std::string expected = In("xdg/Brisvane/MergeKickoff");
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_TRUE(Paths::IsDirectory(expected));

    DataFolder::SetCompanyAndProduct("Acme", "Game");
    // The path is worked out again after the names change, not kept from the first call.
    EXPECT_EQ(DataFolder::Path(), In("xdg/Acme/Game"));
}

TEST_F(DataFolderTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Path(), In("home/.local/share/Brisvane/MergeKickoff"));
    // A relative value would make the folder depend on the working directory, so it is treated as
    // if unset.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(DataFolder::Path(), In("home/.local/share/Brisvane/MergeKickoff"));
}

TEST_F(DataFolderTest, OverrideWinsAndScopedOverrideRestores) {
    DataFolder::SetOverride(In("setting"));
    EXPECT_EQ(DataFolder::Path(), In("setting"));
    {
        // Leaving the scope must bring back the override that was active before, not the default
        // path.
        ScopedDataFolderOverride scoped(In("test"));
        EXPECT_EQ(DataFolder::Path(), In("test"));
    }
    EXPECT_EQ(DataFolder::Path(), In("setting"));
    DataFolder::SetOverride("");
    EXPECT_EQ(DataFolder::Path(), In("xdg/Brisvane/MergeKickoff"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // The capture has to exist before the call to see its warnings. Each of the two bad names logs
    // one and leaves the earlier name in place.
    LogCapture capture;
    DataFolder::SetCompanyAndProduct("../..", "a/b");
    EXPECT_EQ(DataFolder::CompanyName(), "Brisvane");
    EXPECT_EQ(DataFolder::ProductName(), "MergeKickoff");
    EXPECT_EQ(capture.Count(LogKind::Warning), 2);
}

}  // namespace
}  // namespace engine
