/*
 * Offers tolerant comparisons for vectors and rotations. They return an AssertionResult, so a
 * failed EXPECT_TRUE prints the values or the angle.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The tolerance applies to the distance between the points, not to each axis. A NaN in either
// vector fails the comparison.
inline ::testing::AssertionResult Near(Vector3 expected, Vector3 actual, float tol = 1e-4f) {
    if ((expected - actual).Length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") got (" << actual.x
           << ", " << actual.y << ", " << actual.z << ")";
}

// Same rotation, allowing for q and -q.
inline ::testing::AssertionResult SameRotation(Quaternion expected, Quaternion actual, float tolDeg = 0.01f) {
    const float angle = Quaternion::Angle(expected, actual);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace engine
