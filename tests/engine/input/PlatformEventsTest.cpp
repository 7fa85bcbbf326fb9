/*
 * Checks how PlatformEvents turns SDL events into engine behaviour: focus and quit callbacks, a
 * paused clock, and input state. Events are handed straight to HandleEvent instead of going
 * through SDL's queue, and a runtime step then lets a probe behaviour receive its callbacks. Input
 * and clock changes are visible at once, without a step.
 */
#include "engine/input/PlatformEvents.h"

#include <SDL2/SDL_timer.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/PausableClock.h"

namespace engine {
namespace {

// Records callbacks in arrival order, so a test can check their sequence as well as their count.
class FocusProbe : public Behaviour {
public:
    std::vector<bool> focus;
    int quits = 0;
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
    void OnApplicationQuit() override { ++quits; }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

class PlatformEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input::State() is global and outlives the fixture, so it is cleared both here and in
        // TearDown to keep held buttons from reaching other tests.
        Input::State() = InputState();
        events = &runtime.AddSystem<PlatformEvents>(nullptr, &clock);
        probe = SceneObject::Create("probe")->AddComponent<FocusProbe>();
        runtime.Step(1.0 / 60.0);
    }
    void TearDown() override { Input::State() = InputState(); }
    // Declared before runtime so that it is destroyed after it; the PlatformEvents system in the
    // runtime is given this clock's address.
    PausableClock clock;
    Runtime runtime;
    PlatformEvents* events = nullptr;
    FocusProbe* probe = nullptr;
};

TEST_F(PlatformEventsTest, FocusChangesReachBehavioursAndLossCancelsThePress) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    events->HandleEvent(down);
    // No button-up event follows, so the focus loss alone has to release the button.
    events->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Input::GetMouseButton(0));
    runtime.Step(1.0 / 60.0);
    events->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
}

TEST_F(PlatformEventsTest, QuitEventRunsTheQuitStep) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events->HandleEvent(quit);
    runtime.Step(1.0 / 60.0);
    EXPECT_TRUE(runtime.IsQuitting());
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(PlatformEventsTest, BackgroundStopsTheClockUntilTheAppReturns) {
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    events->HandleEvent(background);
    EXPECT_TRUE(events->IsInBackground());
    const double frozen = clock.Now();
    // The 30 ms wait is longer than the 0.02 s allowed by the last check, so a clock that counted
    // the time away would fail there.
    SDL_Delay(30);
    EXPECT_DOUBLE_EQ(clock.Now(), frozen);
    // Minimising while already away changes nothing; restoring brings it back.
    events->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(events->IsInBackground());
    // Time away is not counted: the clock continues from where it stopped.
    EXPECT_LT(clock.Now() - frozen, 0.02);
}

TEST_F(PlatformEventsTest, InputEventsReachTheFrameState) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    events->HandleEvent(key);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    runtime.Step(1.0 / 60.0);  // the next frame begins: the edge is gone, the key is held
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace engine
