/*
 * Checks keyed curves and easing functions against values worked out by hand. Curves are built
 * from keys of time, value, in tangent and out tangent and sampled inside, at and beyond the keys.
 * Easing functions are called through the Ease enum, whose names must also parse back to the same
 * entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"

namespace engine {
namespace {

TEST(AnimationCurve, ValuesAtBetweenAndOutsideKeys) {
    // Flat tangents at both ends: an S from 0 to 1, then a slope-2 exit into (2, 3).
    const AnimationCurve curve({Keyframe(1, 1, 0, 2), Keyframe(0, 0, 0, 0), Keyframe(2, 3, 2, 0)});
    struct Case {
        float t, value;
    };
    // With flat tangents the first segment follows 3s^2 - 2s^3, so 0.25 gives 0.1875 - 0.03125 =
    // 0.15625. In the second, both tangents equal the slope of 2, which makes a straight line
    // through 2 at 1.5. Times outside the keys take the nearest key's value.
    const Case cases[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
        {1.0f, 1.0f},  {1.5f, 2.0f}, {2.0f, 3.0f},      {9.0f, 3.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
    // Keys came in unsorted.
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // h10 at s = 0.5 is 1/8: an out tangent of 2 over a segment of length 2 adds 0.5.
    const AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(2, 0, 0, 0)});
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of a segment holds the left value until the right key's
    // time is reached. Put into the ordinary cubic formula, it would not give a finite result.
    const AnimationCurve outStep({Keyframe(0, 2, 0, inf), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(outStep.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 2.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    const AnimationCurve inStep({Keyframe(0, 2, 0, 0), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(inStep.Evaluate(0.5f), 2.0f);
}

TEST(AnimationCurve, HelpersAndDegenerateCurves) {
    const AnimationCurve line = AnimationCurve::Linear(0, 10, 2, 20);
    EXPECT_NEAR(line.Evaluate(0.5f), 12.5f, 1e-4f);
    EXPECT_NEAR(line.Evaluate(1.5f), 17.5f, 1e-4f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // The ease lies below the straight line early on and above it late.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(4, 7)}).Evaluate(-1.0f), 7.0f);
    // Both keys share a time, so no slope exists, and the first value is used.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).Evaluate(5.0f), 3.0f);

    AnimationCurve edited;
    // AddKey returns the index where the key ended up. The key at time 0 goes in front of the one
    // at time 1, so it gets 0 again, and the key at time 2 lands at the end.
    EXPECT_EQ(edited.AddKey(1, 1), 0);
    EXPECT_EQ(edited.AddKey(0, 0), 0);
    EXPECT_EQ(edited.AddKey(2, 2), 2);
    edited.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(edited.Length(), 3);
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which needs its values to be contiguous. An ease placed before
    // Linear or after InOutBounce would not be tested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, -3.0f), 0.0f, 1e-5f) << Easing::Name(e);
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(Easing::TryParse(Easing::Name(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    Ease unused;
    EXPECT_FALSE(Easing::TryParse("Wobble", unused));
}

TEST(Easing, MidpointValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The In and Out forms mirror each other: 0.5 cubed is 0.125, and OutCubic gives 1 - 0.125 =
    // 0.875. OutBounce is sampled at 1 / 2.75, where it first touches 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - 0.70710678f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << Easing::Name(c.ease);
    // Back eases overshoot: below 0 early on the way in, above 1 late on the way out.
    EXPECT_LT(Easing::InBack(0.2f), 0.0f);
    EXPECT_GT(Easing::OutBack(0.8f), 1.0f);
}

}  // namespace
}  // namespace engine
