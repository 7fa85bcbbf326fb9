/*
 * Checks quaternion construction, conversion, blending and composition against directions and
 * angles worked out by hand. Most tests walk a table of cases and compare either the rotated
 * vector or the whole rotation. SameRotation is used where q and -q must count as equal, since
 * both turn a vector the same way. The axis order fixed by the first test, z then x then y, is
 * what the expected values in the later tests build on.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The first four cases turn about one axis and pin the direction of positive angles. The last
    // three give a different answer in another order: with y before x, the (90, 90, 0) case would
    // turn right to back and then pitch it to up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        // x before y: right is untouched by x, then yaw turns it to back.
        {{90, 90, 0}, Vector3::Right(), Vector3::Back()},
        // z before x: right rolls to up, then pitch turns up to forward.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        // z before y: up rolls to left, then yaw turns left to forward.
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.expected, Quaternion::Euler(c.euler) * c.input))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // the same angles brought into 0..360
    };
    // Pitch stays within 90 degrees of level here, so the angles have one decomposition and can be
    // compared number by number. Negative and large inputs come back wrapped: -30 as 330 and 370
    // as 10.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},   {{-30, 200, 10}, {330, 200, 10}}, {{0, -90, 0}, {0, 270, 0}},
        {{80, 10, 350}, {80, 10, 350}}, {{0, 0, 0}, {0, 0, 0}},           {{12, 370, -5}, {12, 10, 355}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        EXPECT_TRUE(Near(c.out, q.EulerAngles(), 2e-3f)) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(q.EulerAngles())));
    }
    // Straight up or down the decomposition is not unique, but it must give the same rotation.
    for (const Vector3 gimbal : {Vector3{90, 30, 20}, Vector3{-90, 10, 40}}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same line and just their
        // combination can be recovered. The angles themselves are therefore not compared, and the
        // tolerance is wider.
        const Quaternion q = Quaternion::Euler(gimbal);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(q.EulerAngles()), 0.05f));
    }
}

TEST(Quaternion, LookRotationMatchesHandComputedCases) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // The length of forward does not matter: (0,0,-5) gives the same half turn as (0,0,-1). The
    // two cases with another up vector check the roll, which forward alone leaves open.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
        {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0, 90, 0)},
        {{1, 0, 1}, Vector3::Up(), Quaternion::Euler(0, 45, 0)},
        {{0, 0, -5}, Vector3::Up(), Quaternion::Euler(0, 180, 0)},
        {Vector3::Down(), Vector3::Forward(), Quaternion::Euler(90, 0, 0)},
        {Vector3::Forward(), Vector3::Right(), Quaternion::Euler(0, 0, -90)},
        // An up that is not perpendicular only picks the plane.
        {Vector3::Right(), {1, 1, 0}, Quaternion::Euler(0, 90, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRotation(c.expected, Quaternion::LookRotation(c.forward, c.up)));
    }
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    // A zero vector has no direction to look in, so the result falls back to identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking straight along up still looks where asked.
    EXPECT_TRUE(Near(Vector3::Up(), Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward()));
    // Here forward runs opposite to up and is not of unit length. Just the direction is checked,
    // because the roll is ambiguous when forward and up are parallel.
    EXPECT_TRUE(Near(Vector3::Down(), Quaternion::LookRotation({0, -3, 0}) * Vector3::Forward()));
}

TEST(Quaternion, AngleAxisAndAngleBetween) {
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::Up())));
    // The axis is normalized first, so its length of 5 does not change the angle.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, {0, 5, 0})));
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is the shorter way round: 10 and 350 are 20 apart, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350)), 20.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The dot product of q and -q is -1, and using it with its sign would give 360 degrees instead
    // of 0.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);

    float angle = 0;
    Vector3 axis;
    // Both results come back through the reference arguments, and the axis has unit length even
    // though (1,1,0) does not.
    Quaternion::AngleAxis(70, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3(1, 1, 0).Normalized(), axis));
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, b, 0.5f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 22.5f, 0), Quaternion::Slerp(a, b, 0.25f)));
    // Slerp clamps the fraction to 1, so 3.0 ends at b, while SlerpUnclamped carries on past it:
    // 1.5 * 90 = 135.
    EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 3.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 135, 0), Quaternion::SlerpUnclamped(a, b, 1.5f)));
    // By symmetry a straight blend halves the angle at 0.5, so it can be held to the slerp result
    // there. At other fractions between the ends the two generally differ.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, b, 0.5f)));
    // The same end rotation written with the opposite sign must not send the blend the long way.
    const Quaternion bNeg{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and bNeg is negative, so one side has to be negated before blending.
    // Otherwise halfway would be a yaw of -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, bNeg, 0.5f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, bNeg, 0.5f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(a, b, 30)));
    // The step is a limit in degrees: 300 is more than the 90 that remain, so the turn stops at b
    // without overshooting.
    EXPECT_TRUE(SameRotation(b, Quaternion::RotateTowards(a, b, 300)));
}

TEST(Quaternion, InverseAndComposition) {
    const Quaternion a = Quaternion::Euler(10, 70, -30);
    const Quaternion b = Quaternion::Euler(-45, 5, 100);
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(v, Quaternion::Inverse(a) * (a * v)));
    EXPECT_TRUE(SameRotation(Quaternion::Identity(), a * Quaternion::Inverse(a)));
    // The right factor acts first, the same rule as for matrices.
    EXPECT_TRUE(Near(a * (b * v), (a * b) * v));
    EXPECT_NEAR((a * v).Length(), v.Length(), 1e-4f);
    // Euler is yaw * pitch * roll.
    EXPECT_TRUE(SameRotation(
        Quaternion::Euler(20, 30, 40),
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40)));
}

TEST(Quaternion, FromToRotation) {
    // The second pair has unequal lengths. The last two are opposite directions, whose cross
    // product is zero, so the axis cannot come from it and another perpendicular one is needed.
    const struct {
        Vector3 from, to;
    } cases[] = {{Vector3::Forward(), Vector3::Right()},
                 {{1, 2, 3}, {-2, 0, 1}},
                 {Vector3::Up(), Vector3::Down()},
                 {Vector3::Right(), Vector3::Left()}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.to.Normalized(), Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized()));
    }
}

}  // namespace
}  // namespace engine
