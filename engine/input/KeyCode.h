#pragma once
// Keys by their layout meaning. The values are SDL's key codes, so any SDL key
// converts with a cast; the names cover what text fields and tools use.
#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace engine {

enum class KeyCode : std::int32_t {
    None = SDLK_UNKNOWN,
    Backspace = SDLK_BACKSPACE,
    Tab = SDLK_TAB,
    Return = SDLK_RETURN,
    Escape = SDLK_ESCAPE,
    Space = SDLK_SPACE,
    Delete = SDLK_DELETE,
    LeftArrow = SDLK_LEFT,
    RightArrow = SDLK_RIGHT,
    UpArrow = SDLK_UP,
    DownArrow = SDLK_DOWN,
    Home = SDLK_HOME,
    End = SDLK_END,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
    LeftControl = SDLK_LCTRL,
    RightControl = SDLK_RCTRL,
    BackQuote = SDLK_BACKQUOTE,
    F1 = SDLK_F1,
    F3 = SDLK_F3,
    F12 = SDLK_F12,
    Alpha0 = SDLK_0,
    Alpha9 = SDLK_9,
    A = SDLK_a,
    C = SDLK_c,
    V = SDLK_v,
    X = SDLK_x,
    Z = SDLK_z,
};

}  // namespace engine
