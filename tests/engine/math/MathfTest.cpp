/*
 * Checks the scalar helpers and the vector functions that go with them: rounding, clamping,
 * interpolation, angle wrapping, smooth damping and noise. Most cases compare with exact values,
 * often at the edges where a formula would overflow or divide by zero. The damping tests instead
 * run many steps, feeding value and velocity back in, and check properties of the whole motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathTestUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Mathf, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even side, so 0.5 and -0.5 give 0 while 1.5 and 2.5 both give 2. Values just
    // off a tie round to the nearest integer.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},  {-0.5f, 0}, {-1.5f, -2}, {-2.6f, -3},
                          {12.5f, 12}, {17.5f, 18}, {0.49f, 0}, {0.51f, 1}, {-3.0f, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
}

TEST(Mathf, RoundToIntSaturatesInsteadOfOverflowing) {
    // Casting a float outside the range of int is undefined in C++, so the limits must be applied
    // before the conversion. NaN has no nearest integer and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // A range that runs downwards works as well: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // no division by zero
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15, so the move stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The gap of 0.5 is far larger than the 0.001 refused above, but relative to a million it is
    // tiny.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, AnglesWrap) {
    // The difference takes the short way round, through 0, and its sign gives the direction.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 2 and turns back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The result is not wrapped: 350 plus half of the 20 degrees gives 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

// Runs a float smooth-damp and records every value.
std::vector<float> DampFloat(float from, float to, float smoothTime, float dt, int steps,
                             float maxSpeed = Mathf::Infinity) {
    std::vector<float> values;
    float v = from;
    // SmoothDamp reads and updates the velocity through a reference. It has to live outside the
    // loop, since resetting it would restart the motion at each step.
    float velocity = 0.0f;
    for (int i = 0; i < steps; ++i) {
        v = Mathf::SmoothDamp(v, to, velocity, smoothTime, dt, maxSpeed);
        values.push_back(v);
    }
    return values;
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    // Includes a step far longer than the smoothing time.
    const Case cases[] = {
        {0, 10, 0.3f, 0.02f}, {5, -3, 0.1f, 1.0f / 60}, {0, 1, 0.05f, 0.5f}, {2, 2, 0.3f, 0.02f}};
    for (const auto& c : cases) {
        const auto values = DampFloat(c.from, c.to, c.smoothTime, c.dt, 500);
        float previous = c.from;
        // The target may not be passed by even a rounding error, while steps backwards are allowed
        // 1e-6 of slack. The case from 2 to 2 therefore has to stay in place.
        for (float v : values) {
            if (c.to >= c.from) {
                EXPECT_LE(v, c.to);
                EXPECT_GE(v, previous - 1e-6f);
            } else {
                EXPECT_GE(v, c.to);
                EXPECT_LE(v, previous + 1e-6f);
            }
            previous = v;
        }
        EXPECT_NEAR(values.back(), c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST(Mathf, SmoothDampRespectsMaximumSpeedAndZeroStep) {
    const auto values = DampFloat(0.0f, 100.0f, 0.5f, 0.02f, 50, 2.0f);  // one second at 2 units/s
    EXPECT_LE(values.back(), 2.0f + 1e-3f);
    // The lower bound rules out a limit that holds the value back altogether.
    EXPECT_GT(values.back(), 1.0f);

    float velocity = 3.0f;
    // A step of zero time must return the current value and keep the velocity, with no division by
    // the step.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Vector3, SmoothDampReachesTargetWithoutOvershoot) {
    const Vector3 from{0, 0, 0};
    const Vector3 to{3, -4, 12};
    // Progress is measured along the straight line to the target, 13 units long, so one number
    // shows both overshoot and moving back.
    const Vector3 dir = (to - from).Normalized();
    Vector3 v = from;
    Vector3 velocity;
    float progress = 0.0f;
    for (int i = 0; i < 400; ++i) {
        v = Vector3::SmoothDamp(v, to, velocity, 0.2f, 0.05f);
        const float along = Vector3::Dot(v - from, dir);
        EXPECT_LE(along, (to - from).Length() + 1e-4f);
        EXPECT_GE(along, progress - 1e-5f);
        progress = along;
    }
    EXPECT_TRUE(Near(to, v, 1e-3f));

    // The limit is on the length of the motion, not per axis.
    v = from;
    // The velocity left over from the first run would otherwise carry into this one.
    velocity = Vector3::Zero();
    // One second at a speed of 1 covers at most 1 unit. A limit on each axis separately could let
    // the diagonal motion go up to about 1.73 times as far.
    for (int i = 0; i < 50; ++i) v = Vector3::SmoothDamp(v, to * 100.0f, velocity, 0.5f, 0.02f, 1.0f);
    EXPECT_LE(v.Length(), 1.0f + 1e-3f);
}

TEST(Mathf, PerlinNoiseStaysInRangeAndIsSmooth) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The samples start at x = -7, so negative coordinates are covered as well.
            const float x = i * 0.137f - 7.0f;
            const float y = j * 0.091f + 3.0f;
            const float n = Mathf::PerlinNoise(x, y);
            // Fatal checks end the test at the first value out of range instead of reporting up to
            // 40,000 of them.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    }
    EXPECT_LT(lo, 0.25f);  // the field actually varies
    EXPECT_GT(hi, 0.75f);
    // The noise depends only on its arguments, so the same point gives the same value.
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
}

TEST(Vector3, AnglesProjectionsAndClamping) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    // Turning from Forward to Right about Up counts as positive, and swapping the two vectors
    // flips the sign.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
    // A zero vector has no direction. The angle is defined as 0 here, and normalizing it below
    // gives zero again instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near({0, 0, 2}, Vector3::ClampMagnitude({0, 0, 5}, 2.0f)));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 5.0f), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
}

}  // namespace
}  // namespace engine
