/*
 * Checks how the safe area follows the screen size in three modes: the full screen by default,
 * scaled from a simulated device, or fixed by the caller. Screen keeps static state, so the
 * fixture resets it around each test.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, DefaultsArePortraitFullScreenAndUnknownDensity) {
    EXPECT_EQ(Screen::Width(), 450);
    EXPECT_EQ(Screen::Height(), 900);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 450, 900));
    EXPECT_EQ(Screen::NativeWidth(), 450);
}

TEST_F(ScreenTest, FullScreenSafeAreaFollowsResizeButIgnoresEmptySizes) {
    Screen::SetSize(600, 1200);
    Screen::SetSize(0, 0);  // minimised window
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 600, 1200));
}

TEST_F(ScreenTest, SimulatedNotchedPhone) {
    Screen::SetSize(1080, 2400);
    Screen::SimulateSafeArea(1080, 2400, Rect(0, 80, 1080, 2240));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 80, 1080, 2240));
    // The same phone shown in a half-size window keeps its proportions.
    Screen::SetSize(540, 1200);
    // The window is half the simulated width and height, so each value is halved: 80 becomes 40
    // and 2240 becomes 1120.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 540, 1120));
    // Only the safe area is reset; the window keeps its 540 x 1200.
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 1200));
}

TEST_F(ScreenTest, FixedSafeAreaSurvivesResize) {
    Screen::SetSafeArea(Rect(0, 80, 1080, 2240));
    Screen::SetSize(300, 300);
    // A fixed area is neither scaled nor clamped, even where it is larger than the 300 x 300
    // screen.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 80, 1080, 2240));
}

}  // namespace
}  // namespace engine
