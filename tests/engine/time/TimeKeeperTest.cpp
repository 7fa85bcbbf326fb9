/*
 * Feeds chosen frame lengths to a TimeKeeper and checks the fixed steps, game time and real time
 * that come out, without waiting for real time to pass. Each frame starts with BeginFrame, after
 * which fixed steps are begun and ended in pairs until none is due. The Time statics read one
 * shared current keeper, so a test that sets it must clear it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/time/TimeKeeper.h"

using engine::TimeKeeper;

namespace {

// Plays one frame as a game loop would and returns its number of fixed steps.
int RunFrame(TimeKeeper& t, double dt) {
    t.BeginFrame(dt);
    int steps = 0;
    while (t.BeginFixedStep()) {
        ++steps;
        EXPECT_FLOAT_EQ(t.DeltaTime(), t.FixedDeltaTime()) << "inside a fixed step the delta is the step";
        t.EndFixedStep();
    }
    return steps;
}

TEST(TimeKeeper, FixedStepsFollowTheAccumulatorAndTheLargestFrameDelta) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<double> frames;
        std::vector<int> steps;
    };
    // With a step of 0.02 s, the first 60 Hz frame brings 0.0167 and no step; the second makes
    // 0.0333, one step, and leaves 0.0133 for the third. The zero frame after the 5 s hitch shows
    // that the backlog was dropped, not postponed.
    const std::vector<Case> cases = {
        {"one step per 0.02 s frame", 1.0f, {0.02, 0.02, 0.02}, {1, 1, 1}},
        {"60 Hz frames carry the remainder",
         1.0f,
         {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60},
         {0, 1, 1, 1, 1, 1}},
        {"a long frame runs several steps", 1.0f, {0.1}, {5}},
        {"a hitch runs at most five steps and drops the rest", 1.0f, {5.0, 0.0}, {5, 0}},
        {"time scale 10 runs at most five steps a frame", 10.0f, {1.0, 1.0 / 60, 0.25}, {5, 5, 5}},
        {"a remainder never adds a sixth step", 1.0f, {0.0199, 0.1}, {0, 5}},
        {"double speed doubles the steps", 2.0f, {0.02}, {2}},
        {"time scale 0 runs none", 0.0f, {0.02, 0.5}, {0, 0}},
        {"bad deltas count as zero", 1.0f, {-1.0, 0.0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A new keeper for each case, so no remainder leaks into the next.
        TimeKeeper t;
        t.SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (double dt : c.frames) steps.push_back(RunFrame(t, dt));
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(TimeKeeper, GameTimeScalesAndClampsWhileRealTimeDoesNot) {
    TimeKeeper t;
    t.BeginFrame(0.1);
    t.SetTimeScale(0.0f);
    t.BeginFrame(0.1);
    EXPECT_DOUBLE_EQ(t.GameTime(), 0.1);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
    t.SetTimeScale(0.5f);
    t.BeginFrame(2.0);  // back from the background
    // The frame is clamped to 1/3 s first and then halved by the time scale; the paused frame
    // added nothing. Real time takes all of it: 0.1 + 0.1 + 2.0.
    EXPECT_NEAR(t.GameTime(), 0.1 + 0.5 / 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(t.RealTime(), 2.2);
    EXPECT_EQ(t.FrameCount(), 3);
}

TEST(TimeKeeper, RefusesSettingsThatWouldBreakTheLoop) {
    TimeKeeper t;
    // A negative scale becomes 0, whereas the two bad durations below leave the default in place.
    t.SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(t.TimeScale(), 0.0f);
    t.SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(t.FixedDeltaTime(), 0.02f);
    t.SetMaximumDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(t.MaximumDeltaTime(), 1.0f / 3.0f);
}

TEST(Time, StaticsReadTheCurrentKeeperAndDefaultWithoutOne) {
    engine::Time::SetCurrent(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    TimeKeeper t;
    engine::Time::SetCurrent(&t);
    engine::Time::SetTimeScale(0.25f);
    t.BeginFrame(0.2);
    EXPECT_NEAR(engine::Time::GameTime(), 0.05, 1e-6);
    // The keeper is a local, so the statics must let go of it before it is destroyed.
    engine::Time::SetCurrent(nullptr);
}

TEST(Clock, ManualClockMovesOnlyForwardWhenAdvanced) {
    engine::ManualClock clock(1.0);
    clock.Advance(0.5);
    // A negative advance is ignored: 1.0 + 0.5 stays 1.5.
    clock.Advance(-3.0);
    EXPECT_DOUBLE_EQ(clock.Now(), 1.5);
    engine::RealClock real;
    EXPECT_GE(real.Now(), 0.0);
}

}  // namespace
