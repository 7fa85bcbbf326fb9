#pragma once
// Joins the platform to the frame: at frame begin it starts the input frame
// and drains SDL's event queue into the input state, the window (resizes),
// and the runtime (focus, quit). Going to the background pauses the clock;
// RunFrames then waits for the return instead of stepping frames.
#include "engine/core/RuntimeSystem.h"

union SDL_Event;

namespace engine {

class Window;
class PausableClock;
class Runtime;

class PlatformEvents : public RuntimeSystem {
public:
    // Either pointer may be null (headless runs feed events by hand).
    PlatformEvents(Window* window, PausableClock* clock);

    void OnAttach(Runtime& runtime) override;
    void OnFrameBegin() override;

    // Handles one event as the frame start would (tests script events with it).
    void HandleEvent(const SDL_Event& event);
    // Drains SDL's queue (when the video system runs).
    void Pump();
    bool IsInBackground() const { return m_background; }
    // Blocks until an event arrives (at most timeoutMs) and handles the queue.
    void WaitForEvents(int timeoutMs);

private:
    void SetBackground(bool background);

    Window* m_window;
    PausableClock* m_clock;
    Runtime* m_runtime = nullptr;
    bool m_background = false;
};

// Runs frames until the runtime quits or `frames` frames have run (-1: no
// limit), holding the target frame rate and sleeping while in the background.
// Returns the number of frames run.
long RunFrames(Runtime& runtime, PlatformEvents& events, long frames = -1);

}  // namespace engine
