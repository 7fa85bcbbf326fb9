/*
 * Feeds hand-built SDL events to InputState and checks what game code would read back after each
 * frame. The small builders at the top fill in an event, the fixture's Frame helper starts a frame
 * and delivers a batch, and the tests then query edges, held state, touches, positions and text.
 * Edges and touch phases last for one frame, so the BeginFrame call ahead of each batch is what
 * moves them on. Expected positions assume the default screen of 450 by 900 unless a test resizes
 * it.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Screen.h"

namespace engine {
namespace {

// Takes coordinates as SDL reports them, with y growing downwards from the top of the window.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputStateTest : public ::testing::Test {
protected:
    // Screen is shared by all tests and one of them resizes it, so the size is reset before each
    // test.
    void SetUp() override { Screen::Reset(); }
    // BeginFrame has to come before the events: it drops the previous frame's edges and text, and
    // calling it afterwards would wipe what the events just set.
    void Frame(std::vector<SDL_Event> events) {
        state.BeginFrame();
        for (const SDL_Event& e : events) state.HandleEvent(e);
    }
    InputState state;
};

struct MouseFrame {
    bool down, held, up;
};

TEST_F(InputStateTest, MouseEdgesAcrossFrames) {
    // The loop indexes expected by frame number, so each case needs one expected entry per frame,
    // including the empty frames.
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<MouseFrame> expected;
    };
    // A press and release within one frame must report both edges although the button is no longer
    // held, so that a quick click is not lost.
    const std::vector<Case> cases = {
        {"press, hold, release",
         {{MouseButton(true, 10, 10)}, {}, {MouseButton(false, 10, 10)}, {}},
         {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
        {"down and up inside one frame",
         {{MouseButton(true, 10, 10), MouseButton(false, 10, 10)}, {}},
         {{true, false, true}, {false, false, false}}},
        {"release without a press is ignored", {{MouseButton(false, 10, 10)}}, {{false, false, false}}},
        {"secondary button leaves the primary alone",
         {{MouseButton(true, 10, 10, SDL_BUTTON_RIGHT)}},
         {{false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case keeps a button left down in one case from leaking into the next.
        InputState s;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            s.BeginFrame();
            for (const SDL_Event& e : c.frames[f]) s.HandleEvent(e);
            EXPECT_EQ(s.GetMouseButtonDown(0), c.expected[f].down) << "frame " << f;
            EXPECT_EQ(s.GetMouseButton(0), c.expected[f].held) << "frame " << f;
            EXPECT_EQ(s.GetMouseButtonUp(0), c.expected[f].up) << "frame " << f;
        }
    }
}

TEST_F(InputStateTest, MousePositionHasItsOriginBottomLeft) {
    Frame({MouseMove(100, 0)});
    // The y axis is flipped against the screen height: 900 - 0 = 900.
    EXPECT_EQ(state.MousePosition(), Vector2(100, 900));
    state.SetPixelScale(2.0f);
    Screen::SetSize(900, 1800);
    // Window coordinates are scaled before the flip: x is 100 * 2 = 200 and y is 1800 - 900 * 2 =
    // 0.
    Frame({MouseMove(100, 900)});
    EXPECT_EQ(state.MousePosition(), Vector2(200, 0));
}

TEST_F(InputStateTest, TouchPhasesAcrossFrames) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    // Fractions times the screen size: 0.5 * 450 = 225 and 0.5 * 900 = 450.
    EXPECT_EQ(state.GetTouch(0).position, Vector2(225, 450));

    Frame({});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);

    Frame({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    // Moving from 0.5 to 0.6 of a 450 pixel width is 45 pixels; the tolerance absorbs float
    // rounding.
    EXPECT_NEAR(state.GetTouch(0).deltaPosition.x, 45.0f, 1e-3f);

    Frame({Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);

    Frame({});
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputStateTest, TouchDownAndUpInOneFrameEndsInTheNext) {
    // Only one phase can be read per frame, so the end is held back a frame; otherwise the touch
    // would never be seen to begin.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), Finger(SDL_FINGERUP, 1, 0.1f, 0.1f)});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputStateTest, FocusLossCancelsTouchesAndReleasesWithoutEdges) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), MouseButton(true, 1, 1), Key(true, SDLK_a)});
    state.CancelAll();
    // The cancelled touch stays listed until the next BeginFrame, which gives readers a frame to
    // notice it.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_FALSE(state.GetKey(KeyCode::A));
    // The real release may arrive after the cancel; the press is already forgotten, so it must not
    // produce an up edge.
    Frame({MouseButton(false, 1, 1)});
    EXPECT_FALSE(state.GetMouseButtonUp(0));
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputStateTest, MouseActsAsFingerZeroWhenTouchIsSynthesized) {
    state.SetMode(InputMode::TouchDevice);
    state.SetTouchFromMouse(true);
    EXPECT_FALSE(state.IsAuthoringMode());
    Frame({MouseButton(true, 10, 100)});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(10, 800));
    Frame({MouseMove(20, 100)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    Frame({MouseButton(false, 20, 100)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputStateTest, KeysAndTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The second character takes two bytes in UTF-8, which checks that typed text passes through
    // undamaged.
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
    Frame({Key(true, SDLK_BACKSPACE), text});
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(state.GetKey(KeyCode::Backspace));
    EXPECT_EQ(state.InputString(), "h\xC3\xA9");

    // Auto-repeat sends further key-down events, which must keep the key held without a new down
    // edge.
    Frame({Key(true, SDLK_BACKSPACE, /*repeat=*/true)});
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(state.GetKey(KeyCode::Backspace));
    EXPECT_TRUE(state.InputString().empty());

    Frame({Key(false, SDLK_BACKSPACE)});
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Backspace));
    EXPECT_FALSE(state.GetKey(KeyCode::Backspace));
}

}  // namespace
}  // namespace engine
