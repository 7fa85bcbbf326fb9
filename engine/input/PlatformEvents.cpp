/*
 * Routes SDL events through one switch, HandleEvent, and paces the loop that steps the runtime.
 * Pump and WaitForEvents both end in that switch, so a queued event, a waited-for one and one
 * handed in directly are treated alike. The background flag links the two halves: the switch sets
 * it through SetBackground, and RunFrames reads it each turn to choose between a frame and a wait.
 * Until OnAttach has run, quit and focus changes have no runtime to go to.
 */
#include "engine/input/PlatformEvents.h"

#include <SDL2/SDL.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PausableClock.h"
#include "engine/platform/Window.h"

namespace engine {

PlatformEvents::PlatformEvents(Window* window, PausableClock* clock) : m_window(window), m_clock(clock) {}

void PlatformEvents::OnAttach(Runtime& runtime) {
    m_runtime = &runtime;
    if (m_window) Input::State().SetPixelScale(m_window->PixelScale());
}

void PlatformEvents::OnFrameBegin() {
    Input::State().BeginFrame();
    Pump();
}

void PlatformEvents::Pump() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void PlatformEvents::WaitForEvents(int timeoutMs) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS)) {
        // Sleeps the full timeout when SDL has no events to offer; returning at once would make
        // RunFrames spin while in the background.
        SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) {
        HandleEvent(event);
        // The wait takes a single event off the queue; Pump handles those queued behind it.
        Pump();
    }
}

void PlatformEvents::SetBackground(bool background) {
    // Minimizing and the app-level background event can both report the same change, so repeats
    // stop here and Pause and Resume strictly alternate.
    if (m_background == background) return;
    m_background = background;
    if (m_clock) {
        if (background)
            m_clock->Pause();
        else
            m_clock->Resume();
    }
}

void PlatformEvents::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (m_runtime) m_runtime->Quit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            SetBackground(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            return;
        case SDL_WINDOWEVENT:
            if (m_window) {
                m_window->HandleEvent(event);
                Input::State().SetPixelScale(m_window->PixelScale());
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (m_runtime) m_runtime->SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released while another window has the focus are not reported here, so
                    // held input is cancelled now.
                    Input::State().CancelAll();
                    if (m_runtime) m_runtime->SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetBackground(false);
                    break;
                default:
                    break;
            }
            return;
        default:
            Input::State().HandleEvent(event);
            return;
    }
}

long RunFrames(Runtime& runtime, PlatformEvents& events, long frames) {
    long ran = 0;
    while (!runtime.IsQuitting() && (frames < 0 || ran < frames)) {
        if (events.IsInBackground()) {
            // The 100 ms limit lets the loop recheck IsQuitting; these waits do not count towards
            // frames.
            events.WaitForEvents(100);
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        runtime.RunFrame();
        ++ran;
        const int fps = Application::TargetFrameRate();
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            // At 60 fps with 5 ms spent, 16.67 - 5 leaves 11.67 ms, and the cast makes that an 11
            // ms delay.
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return ran;
}

}  // namespace engine
