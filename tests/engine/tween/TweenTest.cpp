// Tweens on a stand-alone manager driven frame by frame: easing and ends,
// loops, delays and clocks, callbacks, sequences, control by handle and target.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A small tweenable object: one number and one point.
struct Box : Object {
    float value = 0.0f;
    Vector3 point;
    // Counts setter calls, which shows whether a tween wrote at all, even when the value stayed
    // the same.
    int writes = 0;
};

// The getter and setter receive the box as an argument instead of capturing it, so the tween knows
// its target and can stop before touching one that is gone.
Tween Value(Box& box, float to, float duration) {
    return Tweens::ToTarget(
        box, [](Box& b) { return b.value; },
        [](Box& b, float v) {
            b.value = v;
            ++b.writes;
        },
        to, duration);
}

// The same for the point, without counting writes.
Tween Point(Box& box, Vector3 to, float duration) {
    return Tweens::ToTarget(
        box, [](Box& b) { return b.point; }, [](Box& b, Vector3 v) { b.point = v; }, to, duration);
}

class TweenTest : public ::testing::Test {
protected:
    // Gives both clocks the same delta, as at time scale 1.
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) manager.Update(dt, dt);
    }
    // Declared before the box, so it is destroyed after it: tweens still running at the end of a
    // test see their target go first.
    TweenManager manager;
    Box box;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    Tween t = Value(box, 10.0f, 0.1f);
    manager.Update(0.05f, 0.05f);
    EXPECT_NEAR(box.value, 7.5f, 1e-4f);  // out-quad at one half
    EXPECT_TRUE(t.IsActive());
    manager.Update(0.07f, 0.07f);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    const int writes = box.writes;
    Frames(3, 0.1f);
    EXPECT_EQ(box.writes, writes);  // finished tweens leave the value alone
}

TEST_F(TweenTest, ThrowingCallbacksAndSettersAreSkippedAndTheOthersGoOn) {
    LogCapture log;
    Box other;
    int completions = 0;
    Value(box, 10.0f, 0.1f).OnComplete([] { throw std::runtime_error("complete failed"); });
    // This tween has no target object, only a getter and a setter.
    Tween broken =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("set failed"); }, 1.0f, 0.1f);
    Value(other, 5.0f, 0.1f).OnComplete([&] { ++completions; });
    Frames(3, 0.05f);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(other.value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(broken.IsActive()) << "a setter that throws ends its tween";
    EXPECT_TRUE(log.Contains("complete failed", LogKind::Exception));
    // One from the completion callback and one from the setter. The setter's tween ended at its
    // first throw, so later frames add no more.
    EXPECT_EQ(log.Count(LogKind::Exception), 2);
}

TEST_F(TweenTest, EasesAndCustomCurveShapeTheMiddle) {
    struct Case {
        Ease ease;
        float expected;
    };
    // The back eases leave the range between start and end, so the tween must not clamp the eased
    // value.
    for (const Case& c : {Case{Ease::Linear, 5.0f}, Case{Ease::InBack, 10.0f * Easing::InBack(0.5f)},
                          Case{Ease::OutBack, 10.0f * Easing::OutBack(0.5f)}, Case{Ease::InOutSine, 5.0f}}) {
        // Must come before the update, because the tween reads its start value when it starts.
        box.value = 0.0f;
        Value(box, 10.0f, 1.0f).SetEase(c.ease);
        manager.Update(0.5f, 0.5f);
        EXPECT_NEAR(box.value, c.expected, 1e-4f) << Easing::Name(c.ease);
        manager.Update(0.5f, 0.5f);
        EXPECT_EQ(box.value, 10.0f) << Easing::Name(c.ease);
    }
    box.value = 0.0f;
    // The curve reaches only 0.2 at its end, so halfway it gives 0.1, and a tenth of the way to 10
    // is 1.
    Value(box, 10.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.2f));
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(box.value, 1.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrKeepGrowing) {
    struct Case {
        LoopType type;
        int loops;
        float time;
        float expected;
        bool active;
    };
    // With 10 units per 1 s loop, yoyo at 1.25 s is a quarter of the way back, 7.5, and ends at 0
    // after two loops but at 10 after three. Incremental adds each finished loop: 10 + 5 at 1.5 s.
    // With -1 loops it never ends, so 10.25 s gives 102.5.
    const Case cases[] = {
        {LoopType::Restart, 2, 1.5f, 5.0f, true},       {LoopType::Restart, 2, 2.5f, 10.0f, false},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, true},         {LoopType::Yoyo, 2, 2.0f, 0.0f, false},
        {LoopType::Yoyo, 3, 3.5f, 10.0f, false},        {LoopType::Incremental, 3, 1.5f, 15.0f, true},
        {LoopType::Incremental, 3, 3.0f, 30.0f, false}, {LoopType::Incremental, -1, 10.25f, 102.5f, true},
    };
    for (const Case& c : cases) {
        // Tweens are created without naming a manager; the one built last takes them, so this must
        // exist before the tween does.
        TweenManager fresh;
        Box b;
        Tween t = Value(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Uneven frames: the overshoot of each loop must carry into the next.
        float left = c.time;
        while (left > 1e-6f) {
            // Steps of 0.3 s do not divide a loop evenly: the fourth runs from 0.9 to 1.2 s,
            // across the loop's end.
            const float dt = left < 0.3f ? left : 0.3f;
            fresh.Update(dt, dt);
            left -= dt;
        }
        EXPECT_NEAR(b.value, c.expected, 1e-3f) << "type " << static_cast<int>(c.type) << " t " << c.time;
        EXPECT_EQ(t.IsActive(), c.active) << "type " << static_cast<int>(c.type) << " t " << c.time;
    }
}

TEST_F(TweenTest, OneLongStepCarriesOvershootThroughLoops) {
    int steps = 0;
    Value(box, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    // Two whole loops and half of the third in one update: the step callback runs once for each
    // finished loop, not once per update.
    manager.Update(2.5f, 2.5f);
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Value(box, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    manager.Update(0.4f, 0.4f);
    EXPECT_EQ(box.writes, 0);
    box.value = 6.0f;              // changed while waiting: the tween starts from here
    manager.Update(0.35f, 0.35f);  // 0.25 s into the tween
    // 6 + (10 - 6) * 0.25 = 7; a start value read at creation would have given 2.5.
    EXPECT_NEAR(box.value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheGameClock) {
    Box real;
    Value(box, 10.0f, 1.0f).SetEase(Ease::Linear);
    Value(real, 10.0f, 1.0f).SetEase(Ease::Linear).SetTimeMode(TweenTime::Real);
    // The first argument is the game delta, the second the real one.
    manager.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_NEAR(real.value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.3f, [&] { ++calls; });
    manager.Update(0.2f, 0.2f);
    EXPECT_EQ(calls, 0);
    // A call that is still waiting counts as playing.
    EXPECT_TRUE(call.IsPlaying());
    // Goes on to 0.8 s, well past the delay, to show that the call is not repeated.
    Frames(3, 0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, CompleteByTargetJumpsToTheEndAndCompletesOnce) {
    int completions = 0;
    Value(box, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Point(box, {1.0f, 2.0f, 3.0f}, 2.0f);
    Box other;
    Value(other, 5.0f, 1.0f);
    manager.Update(0.1f, 0.1f);
    // Both tweens of this box end, whatever their durations; the other box's tween is left alone.
    EXPECT_EQ(Tweens::Complete(box), 2);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(box.point, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(box));
    EXPECT_TRUE(Tweens::IsTweening(other));
    // Past the original duration of the first tween, which must not complete a second time, and
    // long enough for the other to finish by itself.
    Frames(12, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other.value, 5.0f);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween t = Value(box, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    manager.Update(1.5f, 1.5f);  // on the way back
    t.Complete();
    // The second yoyo loop runs from 10 back to 0, so its end is the start value.
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallbacks) {
    int completions = 0;
    Tween t = Value(box, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    manager.Update(0.5f, 0.5f);
    // Unlike Complete, this neither moves the value to its end nor runs the callback. The result
    // is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(box), 1);
    Frames(10, 0.1f);
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a stale handle is harmless
    t.Complete();
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSafely) {
    // Held by pointer so that the box can be destroyed while its tween is running.
    auto doomed = std::make_unique<Box>();
    int completions = 0;
    Tween t = Value(*doomed, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    manager.Update(0.1f, 0.1f);
    doomed.reset();  // the setter must never reach the freed box
    Frames(15, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, SequenceOutlivesATargetDestroyedInsideIt) {
    auto doomed = std::make_unique<Box>();
    int completions = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Value(*doomed, 10.0f, 1.0f)).Append(Value(box, 3.0f, 1.0f));
    s.OnComplete([&] { ++completions; });
    manager.Update(0.5f, 0.5f);
    doomed.reset();
    // Runs to 2.5 s, past the 2 s of the sequence. Losing the first target does not end the
    // sequence: the second move still runs, and the completion callback with it.
    Frames(4, 0.5f);
    EXPECT_EQ(box.value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, HandlesArePausableAndStaleHandlesNeverReachNewTweens) {
    Tween first = Value(box, 10.0f, 1.0f).SetEase(Ease::Linear);
    first.Pause();
    manager.Update(0.5f, 0.5f);
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(box.value, 0.0f);
    first.Play();
    // Time spent paused does not count: this half second is the tween's first, which gives 5.
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    first.Kill();
    manager.Update(0.0f, 0.0f);  // its slot is recycled here
    Box next;
    Tween second = Value(next, 10.0f, 1.0f);
    // The old handle must not act on the new tween even if both used the same slot, so a handle
    // has to identify more than the slot.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first == second);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    Box a;
    Box b;
    Tween victim = Value(b, 10.0f, 5.0f);
    // Runs inside the manager's update, so tweens are added and killed while the manager is going
    // through them.
    Value(a, 1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        Value(a, 2.0f, 0.1f).SetEase(Ease::Linear);  // starts on the next update
    });
    manager.Update(0.2f, 0.2f);
    // The first tween overshot by 0.1 s, the full length of the new one, but that time is not
    // passed on to it.
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FALSE(victim.IsActive());
    // Half of the new tween's 0.1 s, from 1 towards 2.
    manager.Update(0.05f, 0.05f);
    EXPECT_NEAR(a.value, 1.5f, 1e-4f);
}

// The tutorial's looping swipe: waits and moves appended one after the other.
TEST_F(TweenTest, SwipeSequenceLoopsThroughItsMoves) {
    const Vector3 start{0.0f, 4.0f, -1.5f};
    const Vector3 pressed{0.0f, 3.0f, -1.5f};
    const Vector3 dragged{4.0f, 3.0f, -1.5f};
    const Vector3 lifted{4.0f, 4.0f, -1.5f};
    box.point = start;
    // All four moves are created while the box rests at the start point. Each has to read its own
    // start when its turn comes, or the drag would not begin from the pressed point.
    Sequence swipe = Tweens::NewSequence();
    swipe.AppendInterval(0.1f)
        .Append(Point(box, pressed, 0.1f))
        .AppendInterval(0.1f)
        .Append(Point(box, dragged, 0.5f))
        .AppendInterval(0.1f)
        .Append(Point(box, lifted, 0.1f))
        .AppendInterval(0.25f)
        .Append(Point(box, start, 0.25f));
    swipe.SetLoops(-1);
    // The length of one loop, waits included, even though the loops are endless.
    EXPECT_NEAR(swipe.Duration(), 1.5f, 1e-5f);

    Frames(2, 0.1f);  // pressed
    EXPECT_TRUE(Vector3::Approximately(box.point, pressed, 1e-4f));
    Frames(3, 0.1f);  // 0.5 s: 0.2 s into the 0.5 s drag, with out-quad
    // 0.2 / 0.5 = 0.4, which out-quad turns into 0.64, so x is at 2.56 of 4.
    const float k = Easing::OutQuad(0.4f);
    EXPECT_TRUE(Vector3::Approximately(box.point, Vector3::LerpUnclamped(pressed, dragged, k), 1e-3f));
    Frames(3, 0.1f);  // 0.8 s: dragged
    EXPECT_TRUE(Vector3::Approximately(box.point, dragged, 1e-4f));
    Frames(3, 0.1f);  // 1.1 s: lifted
    EXPECT_TRUE(Vector3::Approximately(box.point, lifted, 1e-4f));
    Frames(5, 0.1f);  // 1.6 s: back at the start, waiting again in loop two
    EXPECT_TRUE(Vector3::Approximately(box.point, start, 1e-4f));
    Frames(1, 0.1f);  // 1.7 s: pressed again
    EXPECT_TRUE(Vector3::Approximately(box.point, pressed, 1e-4f));
    EXPECT_TRUE(swipe.IsPlaying());
    EXPECT_EQ(swipe.CompletedLoops(), 1);
    EXPECT_EQ(manager.ActiveCount(), 5);  // the sequence and its four moves
}

TEST_F(TweenTest, SequenceJoinsCallbacksAndCarriesTimeAcrossItems) {
    Box other;
    std::vector<float> calls;
    Sequence s = Tweens::NewSequence();
    // Join starts with the item before it, so both run from 0 s; the next Append waits for the
    // longer one and runs from 2 to 3 s. InsertCallback takes a time on the timeline, while
    // AppendCallback goes to its end, at 3 s.
    s.Append(Value(box, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Value(other, 4.0f, 2.0f).SetEase(Ease::Linear))
        .Append(Value(box, 0.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { calls.push_back(box.value); })
        .AppendCallback([&] { calls.push_back(other.value); });
    int completions = 0;
    s.OnComplete([&] { ++completions; });
    EXPECT_NEAR(s.Duration(), 3.0f, 1e-5f);  // the join's 2 s, then 1 s
    // One update crosses several items, which must be handled in timeline order: the callback at
    // 0.5 s has to see the first move halfway, at 5, not at its start or its end.
    manager.Update(2.5f, 2.5f);
    EXPECT_NEAR(other.value, 4.0f, 1e-4f);
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);  // 0.5 s into the second move
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 5.0f, 1e-4f);
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(box.value, 0.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceMidwayLeavesValuesWhereTheyWere) {
    Sequence s = Tweens::NewSequence();
    Tween inner = Value(box, 10.0f, 1.0f).SetEase(Ease::Linear);
    s.Append(inner).Append(Point(box, {5.0f, 0.0f, 0.0f}, 1.0f));
    // Makes the sequence itself findable by the box, so that Kill below reaches it.
    s.SetTarget(box);
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(Tweens::Kill(box), 1);  // inner tweens belong to the sequence
    Frames(20, 0.1f);
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    // The second move never started, so its value is untouched.
    EXPECT_EQ(box.point, Vector3::Zero());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingASequenceRunsEveryInnerEnd) {
    int innerDone = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Value(box, 10.0f, 1.0f).OnComplete([&] {
         ++innerDone;
     })).Append(Point(box, {1.0f, 1.0f, 1.0f}, 1.0f).OnComplete([&] { ++innerDone; }));
    manager.Update(0.2f, 0.2f);
    // At 0.2 s the first move is under way and the second has not begun; both still jump to their
    // ends and run their callbacks.
    s.Complete();
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(box.point, (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(innerDone, 2);
}

TEST_F(TweenTest, BackAndForthSequenceReturnsToTheStart) {
    Sequence s = Tweens::NewSequence();
    s.Append(Value(box, 10.0f, 1.0f).SetEase(Ease::Linear)).Append(Point(box, {2.0f, 0.0f, 0.0f}, 1.0f));
    s.SetLoops(2, LoopType::Yoyo);
    // Half a second into the way back is 1.5 s on the timeline: the first move is still at its end
    // and the second halfway, with its easing applied as on the way forward.
    Frames(5, 0.5f);  // 2.5 s: the second loop runs the timeline backwards
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_NEAR(box.point.x, 2.0f * Easing::OutQuad(0.5f), 1e-4f);
    // Now at 0.5 s on the timeline: the second move is fully undone and the first is halfway back.
    Frames(2, 0.5f);  // 3.5 s
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    EXPECT_EQ(box.point, Vector3::Zero());
    // Reaches 4 s, the end of both loops, and so the start of the timeline.
    Frames(1, 0.5f);
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
