// The renderer's demo: opens a window and draws the test scene.
//   render-demo [--screenshot PATH] [--frames N] [--figures N] [--touch] [--notch] [--hidden]
// With --screenshot the frames run on a fixed 1/60 s step, the last one is
// saved as a PNG, and the demo exits.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/PausableClock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"

namespace {

bool ParseCount(std::string_view text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    long frames = -1;
    long figures = 5;
    bool hidden = false;
    bool notch = false;
    bool touch = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc && ParseCount(argv[i + 1], frames)) {
            ++i;
        } else if (arg == "--figures" && i + 1 < argc && ParseCount(argv[i + 1], figures)) {
            ++i;
        } else if (arg == "--hidden") {
            hidden = true;
        } else if (arg == "--notch") {
            notch = true;
        } else if (arg == "--touch") {
            touch = true;
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n", argv[i]);
            return 2;
        }
    }

    // The window first, so it outlives the runtime and the renderer's GPU objects.
    engine::WindowSettings settings;
    settings.title = "Render demo";
    settings.hidden = hidden;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings);
    if (!window) return 1;

    // Screenshots run on the manual clock (fixed steps, the same picture every time).
    auto clock = std::make_unique<engine::PausableClock>();
    engine::PausableClock* realClock = clock.get();
    std::unique_ptr<engine::Runtime> runtime =
        screenshot.empty() ? std::make_unique<engine::Runtime>(std::move(clock)) : std::make_unique<engine::Runtime>();
    if (notch) engine::Screen::SimulateSafeArea(1080, 2400, engine::Rect(0, 80, 1080, 2240));
    if (touch) engine::Input::SimulateTouchDevice();

    auto& events = runtime->AddSystem<engine::PlatformEvents>(window.get(), screenshot.empty() ? realClock : nullptr);
    auto& renderer = runtime->AddSystem<engine::GlRenderer>(window.get());
    engine::BuildTestScene(renderer, engine::TestSceneOptions{static_cast<int>(figures), 3});

    if (screenshot.empty()) {
        engine::RunFrames(*runtime, events, frames);
        return 0;
    }
    const long total = frames < 1 ? 1 : frames;
    bool written = false;
    engine::ScreenCapture::SetWrittenCallback([&](const std::string&) { written = true; });
    for (long f = 0; f < total && !runtime->IsQuitting(); ++f) {
        if (f == total - 1) engine::ScreenCapture::CaptureScreenshot(screenshot);
        runtime->Step(1.0 / 60.0);
    }
    std::printf("%s: %s\n", written ? "screenshot written" : "screenshot failed", screenshot.c_str());
    return written ? 0 : 1;
}
