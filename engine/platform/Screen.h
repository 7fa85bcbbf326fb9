#pragma once
// Facts about the screen the runtime draws to: size in pixels, density and
// the safe area (the part not covered by notches or rounded corners).
//
// The window fills these in on start-up and on every resize; headless runs
// and tests set them directly. Screen positions have their origin at the
// bottom-left corner, y up.
#include <functional>

#include "engine/math/Rect.h"

namespace engine {

enum class SleepTimeout { Never = -1, System = -2 };

class Screen {
public:
    // Computes the safe area for a screen of the given size. Phones fill this
    // from their own platform calls; the desktop has none (full screen).
    using SafeAreaSource = std::function<Rect(int width, int height)>;

    static constexpr int DefaultWidth = 450;
    static constexpr int DefaultHeight = 900;
    static constexpr float DefaultDpi = 160.0f;

    static int Width();
    static int Height();
    // Dots per inch; 160 when the platform does not know.
    static float Dpi();
    static Rect SafeArea();
    // Width of the display itself (not the window); the screen width when unknown.
    static int NativeWidth();
    static int NativeHeight();

    // Non-positive sizes are ignored (a minimised window reports 0 x 0).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);  // <= 0 means unknown
    static void SetNativeSize(int width, int height);

    // A fixed safe area, kept across resizes until ResetSafeArea().
    static void SetSafeArea(Rect area);
    // A safe area that follows the screen size (phones; simulated notches).
    static void SetSafeAreaSource(SafeAreaSource source);
    // Back to the full screen.
    static void ResetSafeArea();
    // Simulates a phone whose screen of referenceWidth x referenceHeight has the
    // given safe area; the insets scale with the actual screen size, so a
    // 1080 x 2400 phone with (0, 80, 1080, 2240) can be tested in any window.
    static void SimulateSafeArea(int referenceWidth, int referenceHeight, Rect referenceSafeArea);

    static SleepTimeout GetSleepTimeout();
    static void SetSleepTimeout(SleepTimeout timeout);

    // Default size, density, full-screen safe area (for test fixtures).
    static void Reset();
};

}  // namespace engine
