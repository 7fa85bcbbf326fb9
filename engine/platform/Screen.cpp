/*
 * Keeps the screen facts in one static state that the setters write and the getters read, with
 * fallbacks for an unknown density or native size applied on reading. The safe area is held as a
 * function of the size, not as a rectangle, so SafeArea() works it out anew from the current width
 * and height on each call.
 */
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>

#include <utility>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = 0.0f;
    int nativeWidth = 0;
    int nativeHeight = 0;
    Screen::SafeAreaSource safeArea;
    SleepTimeout sleep = SleepTimeout::System;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi > 0.0f ? State().dpi : DefaultDpi;
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    if (s.safeArea) return s.safeArea(s.width, s.height);
    return Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

int Screen::NativeWidth() {
    return State().nativeWidth > 0 ? State().nativeWidth : State().width;
}
int Screen::NativeHeight() {
    return State().nativeHeight > 0 ? State().nativeHeight : State().height;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

void Screen::SetNativeSize(int width, int height) {
    State().nativeWidth = width;
    State().nativeHeight = height;
}

void Screen::SetSafeArea(Rect area) {
    // The lambda ignores the size it is handed, which is what keeps this area fixed.
    State().safeArea = [area](int, int) { return area; };
}

void Screen::SetSafeAreaSource(SafeAreaSource source) {
    State().safeArea = std::move(source);
}

void Screen::ResetSafeArea() {
    State().safeArea = nullptr;
}

void Screen::SimulateSafeArea(int referenceWidth, int referenceHeight, Rect referenceSafeArea) {
    // The reference size becomes a divisor below, so zero must not get through.
    if (referenceWidth <= 0 || referenceHeight <= 0) {
        ResetSafeArea();
        return;
    }
    const float rw = static_cast<float>(referenceWidth);
    const float rh = static_cast<float>(referenceHeight);
    const Rect r = referenceSafeArea;
    State().safeArea = [rw, rh, r](int width, int height) {
        // For the 1080 x 2400 phone in a 450 x 900 window, sy is 0.375, so (0, 80, 1080, 2240)
        // becomes (0, 30, 450, 840).
        const float sx = static_cast<float>(width) / rw;
        const float sy = static_cast<float>(height) / rh;
        return Rect{r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    };
}

SleepTimeout Screen::GetSleepTimeout() {
    return State().sleep;
}
void Screen::SetSleepTimeout(SleepTimeout timeout) {
    // Stored before the video check, so the getter reports the request even in a headless run.
    State().sleep = timeout;
    // Only a running window can hold the display awake.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (timeout == SleepTimeout::Never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
