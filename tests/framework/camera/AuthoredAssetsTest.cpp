// The game's authored transitions and shakes load as their classes without a complaint.
#include <gtest/gtest.h>

#include <filesystem>

#include "CameraFixture.h"

namespace cameratest {
namespace {

// Loads each entry of the camera config folder by its root-relative path and checks that it yields
// a transition or a shake with nothing logged.
TEST(AuthoredCameraAssets, EveryFileLoads) {
    RegisterTypes();
    Assets::SetRoot(TEST_ASSETS_DIR);
    Assets::UnloadAll();
    LogCapture log;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TEST_ASSETS_DIR "/config/camera")) {
        const std::string path = "config/camera/" + entry.path().filename().string();
        Asset* asset = Assets::LoadAsset(path);
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_TRUE(dynamic_cast<Transition*>(asset) || dynamic_cast<Shake*>(asset)) << path;
        ++files;
    }
    // An empty folder would otherwise pass without checking anything.
    EXPECT_GT(files, 0);
    // The message is built only on failure, so front() is not reached with an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
    Assets::UnloadAll();
}

}  // namespace
}  // namespace cameratest
