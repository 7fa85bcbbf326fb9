/*
 * Opens an SDL window with an OpenGL ES context and passes its drawable size, density and display
 * size on to Screen. Create() works in the order SDL needs: hints before the video system starts,
 * GL attributes before the window exists, the context last. A failure on the way returns nullptr,
 * and the half-built Window's destructor releases whatever was already made. Later size events go
 * through HandleEvent() to RefreshSize(), which keeps the cached size and Screen in step.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
unsigned g_contextGeneration = 1;
}

unsigned Window::ContextGeneration() {
    return g_contextGeneration;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (!settings.videoDriver.empty()) {
        // SDL picks its video driver when the video system starts, so a running one can only be
        // accepted or refused. With video not yet started, current stays null and the requested
        // driver is free to be chosen.
        const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
        if (current && settings.videoDriver != current) {
            LogError("A window on the {} video driver cannot open while the {} driver runs.",
                     settings.videoDriver, current);
            return nullptr;
        }
        // Override priority is needed for the setting to win over an SDL_VIDEODRIVER environment
        // variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    } else if (!SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER") &&
               !std::getenv("WAYLAND_DISPLAY")) {
        // Without a Wayland session SDL's Wayland probe only prints an XDG_RUNTIME_DIR error
        // line; try X11, then a context without any display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
    }
    // EGL gives GL ES directly on every platform SDL knows.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // The constructor is private, out of reach of std::make_unique. Owning the object this early
    // lets each return below clean up.
    std::unique_ptr<Window> window(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError("The video system could not start: {}", SDL_GetError());
            return nullptr;
        }
        // Set only when this call started video, so the destructor leaves alone a video system
        // that was already running.
        window->m_ownsVideo = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the user interface's shape masks
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Multisampled first; a driver without such a configuration gets a plain one.
    for (const int samples : {std::max(settings.multisamples, 0), 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (window->m_window) window->m_context = SDL_GL_CreateContext(window->m_window);
        if (window->m_context) {
            int got = 0;
            // The count is read back because the driver may grant a different number from the one
            // requested.
            if (samples > 0 && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0)
                window->m_multisamples = got;
            break;
        }
        // With 4 samples requested the loop tries 4, then 0; with 0 requested it ends here after
        // one try. Leaving before the clean-up below keeps the last window, so the checks after
        // the loop can tell a missing window from a missing context.
        if (samples == 0) break;
        // The pixel format is fixed when a window is created, so the plain attempt needs a new
        // window.
        if (window->m_window) SDL_DestroyWindow(window->m_window);
        window->m_window = nullptr;
    }
    // SDL's GL attributes are global and would otherwise carry over to the next window.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (!window->m_window) {
        LogError("The window could not be created: {}", SDL_GetError());
        return nullptr;
    }
    if (!window->m_context) {
        LogError("No OpenGL ES 3.0 context: {}", SDL_GetError());
        return nullptr;
    }
    ++g_contextGeneration;
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

    const int display = SDL_GetWindowDisplayIndex(window->m_window);
    float ddpi = 0.0f;
    // A failed display query leaves the earlier Screen value in place.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    SDL_DisplayMode mode;
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) Screen::SetNativeSize(mode.w, mode.h);
    window->RefreshSize();
    return window;
}

Window::~Window() {
    // The context goes before its window, and the video system last, since both depend on it.
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
        ++g_contextGeneration;
    }
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
    if (m_window && m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

void Window::SwapBuffers() {
    if (m_window) SDL_GL_SwapWindow(m_window);
}

float Window::PixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // A drawable width of 900 on a window 450 points wide gives 2; a window without width gives 1.
    return w > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(w) : 1.0f;
}

bool Window::IsMinimized() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    Screen::SetSize(m_drawableWidth, m_drawableHeight);
}

void Window::HandleEvent(const SDL_Event& event) {
    // SDL has one event queue for all windows, so events for other window ids are passed over.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(m_window)) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        RefreshSize();
}

}  // namespace engine
