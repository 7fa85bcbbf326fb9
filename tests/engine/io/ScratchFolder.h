/*
 * Gives a test its own place on disk: SetUp derives the path from the suite and test names, clears
 * leftovers and creates the folder, and TearDown removes it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Paths.h"

namespace engine {

// A fresh, empty folder per test under the test's build folder.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = Paths::Join(TEST_BINARY_DIR,
                            std::string("scratch/") + info->test_suite_name() + "." + info->name());
        Paths::DeleteRecursive(m_dir);
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(Paths::CreateDirectories(m_dir));
    }
    void TearDown() override { Paths::DeleteRecursive(m_dir); }

    std::string In(const std::string& name) const { return Paths::Join(m_dir, name); }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

}  // namespace engine
