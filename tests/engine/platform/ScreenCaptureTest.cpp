/*
 * Follows screenshot requests from asking to outcome. A request stays pending until FulfilPending
 * obtains pixels from a reader function and writes the PNG, or DropPending gives it up. Only one
 * can be pending, and a newer one displaces it. Reader functions take the place of the graphics
 * back end, and because the pending request is static, each test ends with none left.
 */
#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

#include "engine/io/Paths.h"

namespace engine {
namespace {

// A 3 x 2 image, bottom row red, top row blue, as GL would return it.
bool ReadBottomUp(int& w, int& h, std::vector<std::uint8_t>& rgba) {
    // Four bytes per pixel make 3 * 2 * 4 = 24 bytes, and the first 12 are the bottom row.
    w = 3;
    h = 2;
    rgba.clear();
    for (int i = 0; i < 3; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
    for (int i = 0; i < 3; ++i) rgba.insert(rgba.end(), {0, 0, 255, 255});
    return true;
}

TEST(ScreenCaptureTest, PendingRequestIsWrittenTopDownAtTheEndOfTheFrame) {
    const std::string path = Paths::Join(TEST_BINARY_DIR, "captures/shot.png");
    // Removes the image of an earlier run, which would otherwise let the decoding below succeed
    // even if nothing were written.
    Paths::Delete(path);
    std::string written;
    ScreenCapture::SetWrittenCallback([&](const std::string& p) { written = p; });
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_TRUE(ScreenCapture::HasPendingRequest());
    ScreenCapture::FulfilPending(ReadBottomUp);
    EXPECT_FALSE(ScreenCapture::HasPendingRequest());
    EXPECT_EQ(written, path);

    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the layout at 4 bytes per pixel whatever the PNG stores; n
    // receives the file's own channel count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Offset 2 is the blue byte of the first pixel. The second row starts at 3 * 4 = 12, where the
    // red byte is.
    EXPECT_EQ(pixels[2], 255);              // first row of the file is the top: blue
    EXPECT_EQ(pixels[3 * 4 * 1 + 0], 255);  // second row: red
    stbi_image_free(pixels);
    // The callback refers to the local string, so it must be removed before the test returns.
    ScreenCapture::SetWrittenCallback(nullptr);
}

TEST(ScreenCaptureTest, UnreadableFrameWritesNothing) {
    const std::string path = Paths::Join(TEST_BINARY_DIR, "captures/none.png");
    Paths::Delete(path);
    ScreenCapture::CaptureScreenshot(path);
    // The reader reports failure, so no file may appear.
    ScreenCapture::FulfilPending([](int&, int&, std::vector<std::uint8_t>&) { return false; });
    EXPECT_FALSE(Paths::Exists(path));
    ScreenCapture::CaptureScreenshot(path);
    ScreenCapture::DropPending();
    EXPECT_FALSE(ScreenCapture::HasPendingRequest());
    EXPECT_FALSE(Paths::Exists(path));
}

TEST(ScreenCaptureTest, EachRequestLearnsHowItEnded) {
    const std::string path = Paths::Join(TEST_BINARY_DIR, "captures/done.png");
    std::vector<std::string> ends;
    // Builds a callback that adds its label and outcome to ends. The label is copied into it,
    // while ends is shared by reference and so keeps the order in which requests finished.
    auto note = [&ends](const char* who) {
        return [&ends, who](bool written) {
            ends.push_back(std::string(who) + (written ? " written" : " not written"));
        };
    };

    ScreenCapture::CaptureScreenshot(path, note("first"));
    ScreenCapture::CaptureScreenshot(path, note("second"));  // replaces the first
    ScreenCapture::FulfilPending(ReadBottomUp);
    ScreenCapture::CaptureScreenshot(path, note("unreadable"));
    ScreenCapture::FulfilPending([](int&, int&, std::vector<std::uint8_t>&) { return false; });
    ScreenCapture::CaptureScreenshot(path, note("headless"));
    ScreenCapture::DropPending();
    // A request without a path is refused at once: its callback has run with false although
    // neither FulfilPending nor DropPending follows.
    ScreenCapture::CaptureScreenshot("", note("no path"));
    EXPECT_EQ(ends, (std::vector<std::string>{"first not written", "second written", "unreadable not written",
                                              "headless not written", "no path not written"}));
    EXPECT_FALSE(ScreenCapture::HasPendingRequest());
}

}  // namespace
}  // namespace engine
