/*
 * Decides between a window and headless running, picks the clock to match, and drives the
 * runtime's frames. The window opened or not in the constructor steers the rest: MakeRuntime and
 * Run both ask whether a manual clock is in use, and Attach picks the renderer from the window.
 * Run attaches the runtime itself if the caller has not.
 */
#include "engine/render/AppHost.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "engine/log/Log.h"
#include "engine/platform/PausableClock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"

namespace engine {

AppHost::AppHost(AppHostOptions options) : m_options(std::move(options)) {
    if (!m_options.headless) {
        m_window = Window::Create(m_options.window);
        if (!m_window) LogWarning("No window could be opened; running headless.");
    }
    if (m_options.notch) Screen::SimulateSafeArea(1080, 2400, Rect(0, 80, 1080, 2240));
    if (m_options.touch) Input::SimulateTouchDevice();
}

AppHost::~AppHost() = default;

std::unique_ptr<Runtime> AppHost::MakeRuntime() {
    if (UsesManualClock()) {
        m_clock = nullptr;
        return std::make_unique<Runtime>();
    }
    auto clock = std::make_unique<PausableClock>();
    // Kept before the move empties `clock`.
    m_clock = clock.get();
    return std::make_unique<Runtime>(std::move(clock));
}

RendererBase& AppHost::Attach(Runtime& runtime) {
    if (m_attached == &runtime && m_renderer) return *m_renderer;
    // The clock pointer is only valid for the runtime this host made.
    PausableClock* clock = m_clock && &runtime.GetClock() == m_clock ? m_clock : nullptr;
    m_events = &runtime.AddSystem<PlatformEvents>(m_window.get(), clock);
    if (m_window)
        m_renderer = &runtime.AddSystem<GlRenderer>(m_window.get());
    else
        m_renderer = &runtime.AddSystem<NullRenderer>();
    m_attached = &runtime;
    return *m_renderer;
}

bool AppHost::Run(Runtime& runtime) {
    if (m_attached != &runtime) Attach(runtime);
    const bool wantsShot = !m_options.screenshotPath.empty();
    bool written = false;
    if (wantsShot) ScreenCapture::SetWrittenCallback([&written](const std::string&) { written = true; });
    m_framesRun = 0;
    if (UsesManualClock()) {
        long frames = m_options.frames;
        // 600 frames at 1/60 s make a headless run of 10 seconds; a screenshot run needs just one
        // frame.
        if (frames < 0) frames = IsHeadless() && !wantsShot ? 600 : 1;
        if (wantsShot && frames < 1) frames = 1;
        for (; m_framesRun < frames && !runtime.IsQuitRequested(); ++m_framesRun) {
            // Requested before the last step so that this frame is the one captured: with 3
            // frames, when m_framesRun is 2. A quit before then means no request, and Run returns
            // false.
            if (wantsShot && m_framesRun == frames - 1)
                ScreenCapture::CaptureScreenshot(m_options.screenshotPath);
            runtime.Step(1.0 / 60.0);
        }
    } else {
        m_framesRun = RunFrames(runtime, *m_events, m_options.frames);
    }
    // The callback refers to the local `written`, so it must be gone before Run returns.
    if (wantsShot) ScreenCapture::SetWrittenCallback(nullptr);
    if (wantsShot && !written) {
        LogError("The screenshot {} was not written.", m_options.screenshotPath);
        return false;
    }
    return true;
}

}  // namespace engine
