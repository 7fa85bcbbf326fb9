// The shared pointer state: flags per frame in both modes, swipes (length, angle,
// direction, the real-time timeout), one-shot callbacks and the log lines.
#include "framework/input/MobileInputs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace {

using BrisvaneTools::MobileInputs::MobileInputs;
using Direction = MobileInputs::Direction;
using engine::Vector2;

// Seconds per step. The durations used below are multiples of it, so they map to whole frames.
constexpr double kFrame = 0.1;

// Ticks the state inside the frame, as the promotional hand does.
class Ticker : public engine::Behaviour {
    // Frame feeds the events before it steps the runtime, so the tick reads the input of its own
    // frame.
    void OnUpdate() override { MobileInputs::Tick(); }
};

// The tests place the origin at the bottom left, while SDL counts y down from the top, hence the
// flip: with a height of 1920, y = 500 is sent as 1420. The screen size must therefore be set
// before an event is built.
SDL_Event Button(bool down, Vector2 screen) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(screen.x);
    e.button.y = engine::Screen::Height() - static_cast<int>(screen.y);
    return e;
}

SDL_Event Move(Vector2 screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(screen.x);
    e.motion.y = engine::Screen::Height() - static_cast<int>(screen.y);
    return e;
}

struct Flags {
    bool down, hold, up;
    bool operator==(const Flags&) const = default;
};

class MobileInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the event builders use the screen height.
        engine::Screen::SetSize(1080, 1920);
        MobileInputs::Reset();
        engine::InputState& s = engine::Input::State();
        s.SetMode(engine::InputMode::Authoring);
        s.SetTouchFromMouse(false);
        // A cancelled touch still shows in the frame of the cancel, so BeginFrame follows to start
        // the test from an idle state.
        s.CancelAll();
        s.BeginFrame();
        engine::SceneObject::Create("hand")->AddComponent<Ticker>();
    }
    // The callbacks a test installed refer to its local variables, which are gone by now, so no
    // frame may be stepped here.
    void TearDown() override {
        MobileInputs::Reset();
        engine::Input::State().SetMode(engine::InputMode::Authoring);
        engine::Input::State().SetTouchFromMouse(false);
        engine::Screen::Reset();
    }

    // The desktop build acting as a phone: the mouse is the first touch.
    void UseTouchDevice() { engine::Input::SimulateTouchDevice(); }

    // The order matters: BeginFrame opens the new input frame, the events fill it, and the step
    // lets the ticker read it. Called without events it is an idle frame.
    void Frame(std::vector<SDL_Event> events = {}) {
        engine::InputState& s = engine::Input::State();
        s.BeginFrame();
        for (const SDL_Event& e : events) s.HandleEvent(e);
        runtime.Step(kFrame);
    }
    static Flags Now() { return {MobileInputs::down, MobileInputs::hold, MobileInputs::up}; }

    // Press at `from`, move to `to` over the frames held, release there.
    void Drag(Vector2 from, Vector2 to, double seconds) {
        Frame({Move(from), Button(true, from)});
        // Adding 0.5 rounds to the nearest whole frame. 0.3 / 0.1 comes out just under 3 in
        // floating point, and the cast alone would give 2.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        // Starts at 1 and stops short of the last frame because the press and the release have
        // frames of their own. For 0.5 s that is a press, four moves and a release, five steps
        // after the press.
        for (int i = 1; i < frames; ++i) Frame({Move(from + (to - from) * (static_cast<float>(i) / frames))});
        Frame({Move(to), Button(false, to)});
    }

    engine::Runtime runtime;
    engine::LogCapture capture;
};

// Each quarter includes its lower bound and excludes its upper one, so 45 is already RIGHT. UP is
// the quarter that wraps, covering 315 to 360 as well as 0 to 45.
TEST(MobileInputsDirection, QuartersAroundTheClock) {
    const std::pair<float, Direction> cases[] = {
        {0.0f, Direction::UP},      {44.9f, Direction::UP},    {45.0f, Direction::RIGHT},
        {134.9f, Direction::RIGHT}, {135.0f, Direction::DOWN}, {224.9f, Direction::DOWN},
        {225.0f, Direction::LEFT},  {314.9f, Direction::LEFT}, {315.0f, Direction::UP},
        {350.0f, Direction::UP},    {359.99f, Direction::UP},
    };
    for (const auto& [angle, direction] : cases)
        EXPECT_EQ(MobileInputs::DirectionOf(angle), direction) << angle;
}

// Works on the swipe record alone, without a runtime. Leftward travel must come out between 180
// and 360 instead of negative, so (-600, 0) gives 270, and zero travel gives 0.
TEST(MobileInputsSwipe, AngleIsClockwiseFromStraightUp) {
    const std::pair<Vector2, float> cases[] = {
        {{0, 600}, 0.0f},    {{600, 0}, 90.0f},     {{0, -600}, 180.0f}, {{-600, 0}, 270.0f},
        {{300, 300}, 45.0f}, {{-300, 300}, 315.0f}, {{0, 0}, 0.0f},
    };
    for (const auto& [travel, angle] : cases) {
        MobileInputs::SwipeInfo s;
        s.Start({100, 200});
        s.End(Vector2(100, 200) + travel);
        EXPECT_NEAR(s.angle, angle, 1e-3f) << travel.x << "," << travel.y;
        EXPECT_NEAR(s.length, travel.Length(), 1e-3f);
        EXPECT_TRUE(s.ended);
        EXPECT_FALSE(s.started);
    }
}

// The timeout counts real time: a game frozen by the console still cancels a long press.
TEST_F(MobileInputsTest, SwipesNeedTheLengthAndAReleaseBeforeTheTimeout) {
    struct Case {
        const char* what;
        Vector2 travel;
        double seconds;
        float timeScale;
        bool swipe;
        Direction direction;
        float angle;
    };
    // The travel (-104, 591) is about 600 long and leans 10 degrees to the left, which reads as
    // 350. Between them, 450 and 600 bracket the length a swipe needs on this screen.
    const Case cases[] = {
        {"600 px right in 0.5 s", {600, 0}, 0.5, 1.0f, true, Direction::RIGHT, 90.0f},
        {"the same held 1.5 s", {600, 0}, 1.5, 1.0f, false, {}, 0.0f},
        {"held 1.5 s while the game is frozen", {600, 0}, 1.5, 0.0f, false, {}, 0.0f},
        {"600 px up, a little left", {-104, 591}, 0.3, 1.0f, true, Direction::UP, 350.0f},
        {"600 px down while frozen", {0, -600}, 0.5, 0.0f, true, Direction::DOWN, 180.0f},
        {"too short", {450, 0}, 0.3, 1.0f, false, {}, 0.0f},
        {"press and release in place", {0, 0}, 0.1, 1.0f, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The callbacks below capture variables of this pass, so each pass starts from a reset and
        // installs its own before any frame runs.
        MobileInputs::Reset();
        engine::Time::SetTimeScale(c.timeScale);
        std::vector<MobileInputs::SwipeInfo> swipes;
        int taps = 0, ups = 0;
        MobileInputs::onSwipe = [&](const MobileInputs::SwipeInfo& s) { swipes.push_back(s); };
        MobileInputs::onTap = [&](Vector2) { ++taps; };
        MobileInputs::onUp = [&](Vector2) { ++ups; };

        Drag({200, 400}, Vector2(200, 400) + c.travel, c.seconds);
        // A tap reports the press itself, so it is expected once even when the gesture becomes a
        // swipe or is held too long.
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(ups, 1);
        // An assertion instead of an expectation, since the checks below read the first element.
        ASSERT_EQ(swipes.size(), c.swipe ? 1u : 0u);
        if (c.swipe) {
            EXPECT_EQ(swipes[0].direction, c.direction);
            EXPECT_NEAR(swipes[0].angle, c.angle, 0.1f);
            // Event coordinates are whole pixels, so the length may differ slightly from the exact
            // travel.
            EXPECT_NEAR(swipes[0].length, c.travel.Length(), 1.0f);
        }
        // Being too short is not a cancellation: the flag is set only for the holds of 1.5 s, and
        // it can still be read after the release.
        EXPECT_EQ(MobileInputs::swipe.cancelled, c.seconds > 1.0);
    }
    // The scale is static and would otherwise carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(MobileInputsTest, FlagsPerFrameOnTheDesktopAndOnADevice) {
    const Vector2 at{300, 500};
    struct Case {
        const char* what;
        bool device;
        Flags press, held, release, idle;
    };
    const Case cases[] = {
        // On the desktop the press frame reports down alone; on a device down and held.
        {"desktop",
         false,
         {true, false, false},
         {false, true, false},
         {false, false, true},
         {false, false, false}},
        {"device",
         true,
         {true, true, false},
         {false, true, false},
         {false, false, true},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The desktop case has to run first, because nothing in the loop switches the device mode
        // back; TearDown does that.
        if (c.device) UseTouchDevice();
        Frame({Move(at), Button(true, at)});
        EXPECT_EQ(Now(), c.press);
        EXPECT_EQ(MobileInputs::downPosition, at);
        // A step of (3, 4) has length 5, so the direction is (0.6, 0.8). GetCurrentMovement is a
        // separate reading and stays zero in this same frame.
        Frame({Move(at + Vector2(3, 4))});
        EXPECT_EQ(Now(), c.held);
        EXPECT_EQ(MobileInputs::movement, Vector2(3, 4));
        EXPECT_EQ(MobileInputs::direction, Vector2(0.6f, 0.8f));
        EXPECT_EQ(MobileInputs::GetCurrentMovement(), Vector2());
        // Sent without a move, so the release event's own coordinates bring the desktop pointer
        // back from (303, 504) to the position checked at the end.
        Frame({Button(false, at)});
        EXPECT_EQ(Now(), c.release);
        EXPECT_EQ(MobileInputs::downPosition, Vector2());
        Frame();
        Frame();
        EXPECT_EQ(Now(), c.idle);
        // Without a touch a device frame reads (0, 0); the desktop still has its mouse.
        EXPECT_EQ(MobileInputs::position, c.device ? Vector2() : at);
    }
}

TEST_F(MobileInputsTest, ACancelledTouchCountsAsHeldAndNeverReleases) {
    UseTouchDevice();
    int ups = 0;
    MobileInputs::onUp = [&](Vector2) { ++ups; };
    Frame({Move({300, 500}), Button(true, {300, 500})});
    engine::InputState& s = engine::Input::State();
    // Written out instead of calling Frame because the cancel has to fall between the start of the
    // input frame and the step.
    s.BeginFrame();
    s.CancelAll();  // focus lost mid-press
    runtime.Step(kFrame);
    EXPECT_EQ(Now(), (Flags{false, true, false}));
    // The hold ends in the next frame without an up flag or callback, so code that waits for a
    // release must not count on one after a cancel.
    Frame();
    EXPECT_EQ(Now(), (Flags{false, false, false}));
    EXPECT_EQ(ups, 0);
}

TEST_F(MobileInputsTest, OneShotCallbacksAreClearedBeforeTheyRun) {
    const Vector2 a{100, 100}, b{200, 200};
    std::vector<Vector2> nextTaps;
    std::function<void(Vector2)> again = [&](Vector2 p) {
        nextTaps.push_back(p);
        // Sets itself again on the first call only. Were the slot cleared after the call, this
        // assignment would be lost and a single tap recorded.
        if (nextTaps.size() == 1)
            MobileInputs::onNextTap = again;  // set from inside: kept for the next press
    };
    MobileInputs::onNextTap = again;
    int nextUps = 0;
    MobileInputs::onNextUp = [&](Vector2) { ++nextUps; };
    int nextSwipes = 0;
    MobileInputs::onNextSwipe = [&](const MobileInputs::SwipeInfo&) { ++nextSwipes; };

    // Each drag travels (700, 100) in 0.2 s, enough for a swipe. Of three presses the tap callback
    // sees two, both at the start point a, while the callbacks that do not set themselves again
    // run once.
    for (int i = 0; i < 3; ++i) Drag(a, b + Vector2(600, 0), 0.2);
    EXPECT_EQ(nextTaps, (std::vector<Vector2>{a, a}));
    EXPECT_EQ(nextUps, 1);
    EXPECT_EQ(nextSwipes, 1);
    EXPECT_FALSE(MobileInputs::onNextTap);
}

TEST_F(MobileInputsTest, LogLinesWhenAskedAndAThrowingCallbackDoesNotStopTheFrame) {
    MobileInputs::log = true;
    bool nextTap = false;
    // The regular tap callback throws on every press, yet the one-shot tap and the swipe handling
    // must still run; the exception ends up in the log.
    MobileInputs::onTap = [](Vector2) { throw std::runtime_error("reader failed"); };
    MobileInputs::onNextTap = [&](Vector2) { nextTap = true; };
    // The first drag is quick enough to log a swipe to the right. The second is held for 1.5 s and
    // logs the cancellation.
    Drag({100, 200}, {700, 200}, 0.5);
    Drag({100, 200}, {700, 200}, 1.5);
    EXPECT_TRUE(nextTap);
    EXPECT_TRUE(capture.Contains("reader failed", engine::LogKind::Exception));
    EXPECT_TRUE(capture.Contains("Tap detected! Position (100.00, 200.00)", engine::LogKind::Log));
    EXPECT_TRUE(capture.Contains("Swipe detected! Direction RIGHT", engine::LogKind::Log));
    EXPECT_TRUE(capture.Contains("Swipe took too long, cancelled.", engine::LogKind::Log));
}

}  // namespace
