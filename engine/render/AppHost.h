#pragma once
// What an application needs to show the runtime: the window (or none when
// headless), a runtime on the right clock, the platform events and the
// renderer in the frame, and the loop with an optional screenshot.
//
//   engine::AppHost host(options);            // declared first: outlives the runtime
//   auto runtime = host.MakeRuntime();
//   host.Attach(*runtime);                    // the first systems: input is fresh for the rest
//   ...
//   return host.Run(*runtime) ? 0 : 1;
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

class Runtime;
class RendererBase;
class PlatformEvents;
class PausableClock;

struct AppHostOptions {
    bool headless = false;
    long frames = -1;            // -1: until quit (headless runs default to 600)
    std::string screenshotPath;  // written at the end of the last frame; needs frames
    bool touch = false;          // the desktop behaves as a touch device (mouse = finger 0)
    bool notch = false;          // simulate a 1080 x 2400 phone's safe area (0, 80, 1080, 2240)
    WindowSettings window;
};

class AppHost {
public:
    // Opens the window unless headless; without a window it logs and runs headless.
    explicit AppHost(AppHostOptions options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    bool IsHeadless() const { return !m_window; }
    Window* GetWindow() const { return m_window.get(); }
    const AppHostOptions& GetOptions() const { return m_options; }

    // Windowed runs without a screenshot take the real clock (paused in the
    // background); headless runs and screenshot runs step 1/60 s on a manual one.
    std::unique_ptr<Runtime> MakeRuntime();
    // Adds the platform events (input at frame begin) and the renderer (GL, or
    // the null renderer when headless) to the runtime; once per runtime.
    RendererBase& Attach(Runtime& runtime);

    // Runs the frames. False when a screenshot was asked for and not written.
    bool Run(Runtime& runtime);
    long FramesRun() const { return m_framesRun; }

private:
    bool UsesManualClock() const { return IsHeadless() || !m_options.screenshotPath.empty(); }

    AppHostOptions m_options;
    std::unique_ptr<Window> m_window;
    PausableClock* m_clock = nullptr;  // owned by the runtime made here
    PlatformEvents* m_events = nullptr;
    RendererBase* m_renderer = nullptr;
    Runtime* m_attached = nullptr;
    long m_framesRun = 0;
};

}  // namespace engine
