/*
 * Gives each save test its own folder under the test binary directory and points the engine's data
 * folder at it while the test runs. A subclass that overrides SetUp must call this one before it
 * uses the path helpers.
 */
#pragma once
// A private, emptied data folder per test.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = engine::Paths::Join(TEST_BINARY_DIR, "save-tmp",
                                     std::string(info->test_suite_name()) + "." + info->name());
        // Clearing happens at the start, so files left by an earlier run cannot affect this one,
        // while the files of the latest run stay on disk.
        engine::Paths::DeleteRecursive(m_root);
        m_data = engine::Paths::Join(m_root, "data");
        engine::Paths::CreateDirectories(m_data);
        engine::DataFolder::SetOverride(m_data);
    }
    void TearDown() override { engine::DataFolder::SetOverride(""); }

    // Persistent data folder of this test, and a sibling folder outside it.
    const std::string& Data() const { return m_data; }
    // Only names the folder and does not create it, so tests can check that nothing appeared
    // there.
    std::string Outside() const { return engine::Paths::Join(m_root, "outside"); }
    std::string InData(const std::string& name) const { return engine::Paths::Join(m_data, name); }

    static void Write(const std::string& path, const std::string& text) {
        engine::Paths::CreateDirectories(engine::Paths::Directory(path));
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(engine::WriteFileAtomic(path, text).ok) << path;
    }
    static std::string Read(const std::string& path) {
        return engine::ReadTextFile(path).value_or("<missing>");
    }

private:
    std::string m_root;
    std::string m_data;
};
