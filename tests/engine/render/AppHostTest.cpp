/*
 * Runs whole hosts for a fixed number of frames, once without a window and once with a hidden
 * offscreen one, and checks the frame count and the screenshot. A host is made from options, makes
 * its runtime, attaches a renderer to it and then runs it. The screenshot path decides the
 * outcome: without a window the run must fail and leave no file.
 */
#include "engine/render/AppHost.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "GlLeakGuard.h"

namespace engine {
namespace {

TEST(AppHostTest, HeadlessRunsItsFramesAndReportsAScreenshotItCannotTake) {
    AppHostOptions options;
    options.headless = true;
    options.frames = 5;
    {
        // The block ends this host and its runtime before the second pair is made.
        AppHost host(options);
        ASSERT_TRUE(host.IsHeadless());
        auto runtime = host.MakeRuntime();
        EXPECT_NE(dynamic_cast<NullRenderer*>(&host.Attach(*runtime)), nullptr);
        EXPECT_TRUE(host.Run(*runtime));
        EXPECT_EQ(host.FramesRun(), 5);
        EXPECT_EQ(runtime->GetTime().FrameCount(), 5);
    }
    options.screenshotPath = Paths::Join(TEST_BINARY_DIR, "headless.png");
    // A file left by an earlier run would make the check for its absence fail.
    Paths::Delete(options.screenshotPath);
    AppHost host(options);
    auto runtime = host.MakeRuntime();
    LogCapture capture;
    EXPECT_FALSE(host.Run(*runtime));  // attaches by itself when nobody did
    EXPECT_FALSE(Paths::Exists(options.screenshotPath));
    EXPECT_EQ(capture.Count(LogKind::Error), 1);
}

TEST(AppHostTest, WindowedScreenshotRunWritesTheLastFrame) {
    // Declared first and so destroyed last, after the host and runtime have released their
    // graphics objects.
    test::GlLeakGuard leaks;
    AppHostOptions options;
    options.window.videoDriver = "offscreen";
    options.window.hidden = true;
    options.frames = 3;
    options.notch = true;
    options.screenshotPath = Paths::Join(TEST_BINARY_DIR, "host.png");
    Paths::Delete(options.screenshotPath);
    AppHost host(options);
    // Without a graphics context the host falls back to headless, which shows here and not as a
    // failed construction.
    if (host.IsHeadless()) GTEST_SKIP() << "no GL ES 3.0 context here";
    auto runtime = host.MakeRuntime();
    host.Attach(*runtime);
    EXPECT_TRUE(host.Run(*runtime));
    EXPECT_EQ(host.FramesRun(), 3);
    EXPECT_TRUE(Paths::Exists(options.screenshotPath));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 30, 450, 840));
    // Screen state is shared by the whole program, and the notch would otherwise reach later
    // tests.
    Screen::Reset();
}

}  // namespace
}  // namespace engine
