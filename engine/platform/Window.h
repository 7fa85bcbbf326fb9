#pragma once
// The application window with its OpenGL ES 3.0 context. Creating it fills
// the screen facts; resize events keep them current.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Merge Kickoff";
    int width = 450;  // portrait by default
    int height = 900;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Samples per pixel asked for (4x smooths 3D edges); a driver that refuses gets none.
    int multisamples = 4;
    // "offscreen" gives a GL context without any display (tests, capture tools);
    // empty uses SDL's choice (the environment's SDL_VIDEODRIVER).
    std::string videoDriver;
};

class Window {
public:
    // nullptr (with one log line) when no window or GL ES 3.0 context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SwapBuffers();
    // Makes this window's GL context the current one (after another window's).
    void MakeCurrent();
    // Drawable pixels (differs from window points on high-DPI screens).
    int DrawableWidth() const { return m_drawableWidth; }
    int DrawableHeight() const { return m_drawableHeight; }
    // Samples per pixel the context got (0: no multisampling).
    int Multisamples() const { return m_multisamples; }
    float PixelScale() const;
    bool IsMinimized() const;
    // Window events: size changes refresh the screen facts.
    void HandleEvent(const SDL_Event& event);
    void RefreshSize();
    SDL_Window* Handle() const { return m_window; }

    // Changes whenever a GL context is made or destroyed. GPU objects remember
    // the generation they were made in: from another one their names are
    // meaningless (re-create, never delete).
    static unsigned ContextGeneration();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    bool m_ownsVideo = false;
    int m_multisamples = 0;
};

}  // namespace engine
