/*
 * Checks 4x4 transform matrices against points and products worked out by hand. NearMatrix
 * compares two matrices element by element, while Near and SameRotation compare points and
 * rotations within a tolerance. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tol) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
    const Vector3 t{1, 2, 3};
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Vector3 s{2, 3, 4};
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    // (1,0,0) -> scaled (2,0,0) -> yawed to (0,0,-2) -> moved.
    EXPECT_TRUE(Near({1, 2, 1}, m.MultiplyPoint3x4({1, 0, 0})));
    // The last row of an affine matrix is 0, 0, 0, 1, so w stays 1 and the divide by it changes
    // nothing.
    EXPECT_TRUE(Near({1, 2, 1}, m.MultiplyPoint({1, 0, 0})));
    EXPECT_TRUE(Near({0, 0, -2}, m.MultiplyVector({1, 0, 0})));
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s)));
    EXPECT_EQ(m.GetPosition(), t);
    // Column-major: the translation sits in elements 12..14.
    EXPECT_EQ(m.m[12], 1.0f);
    // Row 1, column 3 is element 1 + 3 * 4 = 13, the y of the translation.
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_TRUE(Near(s, m.LossyScale()));
    EXPECT_TRUE(SameRotation(r, m.Rotation()));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 90), {-1, 1, 1}),
        Matrix4x4::Perspective(60, 0.5f, 0.3f, 100.0f),
    };
    for (const Matrix4x4& m : cases) {
        const Matrix4x4 inv = m.Inverse();
        EXPECT_TRUE(NearMatrix(Matrix4x4::Identity(), m * inv));
        EXPECT_TRUE(NearMatrix(Matrix4x4::Identity(), inv * m));
        // The point has negative z, in front of the projection, so w is not 0 and the divide is
        // defined.
        const Vector3 p{0.3f, -0.7f, -5.0f};
        EXPECT_TRUE(Near(p, inv.MultiplyPoint(m.MultiplyPoint(p)), 1e-3f));
    }
    // A scale of 0 on y makes the determinant 0. There is no inverse, and the result is the zero
    // matrix.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::Zero());
}

TEST(Matrix4x4, MultiplyComposesRightToLeft) {
    const Matrix4x4 move = Matrix4x4::Translate({5, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90));
    // Turned first, (1,0,0) becomes (0,1,0), then moves to (5,1,0). In the other order it moves to
    // (6,0,0) and is then turned to (0,6,0).
    EXPECT_TRUE(Near({5, 1, 0}, (move * turn).MultiplyPoint3x4({1, 0, 0})));
    EXPECT_TRUE(Near({0, 6, 0}, (turn * move).MultiplyPoint3x4({1, 0, 0})));
    EXPECT_TRUE(NearMatrix(turn.Transpose(), turn.Inverse()));
}

TEST(Matrix4x4, PerspectiveDividesByW) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 10);
    EXPECT_TRUE(Near({0, 0, -1}, p.MultiplyPoint({0, 0, -1})));
    EXPECT_TRUE(Near({0, 0, 1}, p.MultiplyPoint({0, 0, -10})));
    // At 90 degrees the half height at distance 1 is tan(45) = 1, so this is a corner of the near
    // plane.
    EXPECT_TRUE(Near({1, 1, -1}, p.MultiplyPoint({1, 1, -1})));
}

}  // namespace
}  // namespace engine
