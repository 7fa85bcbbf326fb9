/*
 * Provides the three-float vector used for positions, directions and scales, with products,
 * projections, angles and a smoothing step. Most helpers are pure functions of their arguments.
 * SmoothDamp is the exception: it carries motion from one call to the next through a velocity that
 * the caller owns. Length checks guard normalising, angles and projection against near-zero input.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Three floats in world units; y is up, z is forward, x is right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so a Vector2 does not silently become a Vector3 with z = 0.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Indices other than 0 and 1 all give z, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact per-component comparison; Approximately allows for rounding.
    constexpr bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float Magnitude() const { return Length(); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for (near) zero vectors.
    Vector3 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? Vector3{x / len, y / len, z / len} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b flips the sign. With these axes Cross(Right(), Up()) is
    // Forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Returns target exactly once it is within reach, so repeated calls with a positive step
    // settle instead of oscillating around it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float len = d.Length();
        if (len <= maxDistanceDelta || len == 0.0f) return target;
        return current + d / len * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        // An infinite maxLength never passes this test, so v comes back unchanged.
        if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
        return v;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Clamped because rounding can take the cosine slightly outside -1..1, where acos gives
        // NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by the rotation sense about axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the side of axis matters, not its length. From Right() to Up() about Forward() the
        // dot is 1, giving +90.
        const float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
        return Angle(from, to) * sign;
    }
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return Zero();
        // Dividing by the squared length lets onNormal have any length: (2, 3, 0) onto (0, 2, 0)
        // is 6 / 4 times the normal, or (0, 3, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // With a near-zero normal Project returns zero, so v comes back unchanged.
        return v - Project(v, planeNormal);
    }
    // normal must be unit length; another length scales the correction by its square.
    static constexpr Vector3 Reflect(Vector3 dir, Vector3 normal) {
        return dir - normal * (2.0f * Dot(dir, normal));
    }
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() < tolerance * tolerance;
    }

    // Critically damped spring towards target per vector (see Mathf::SmoothDamp);
    // maxSpeed limits the length of the step, and the result never passes target.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// inline lets this header be included in several source files without duplicate definitions.
// velocity is read and updated, so the caller must keep it between calls, one per smoothed value.
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float deltaTime, float maxSpeed) {
    // Written as a negation so that NaN is caught along with zero and negative times; velocity
    // stays untouched.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division for omega away from zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    // Limits the gap the spring sees, which in turn limits its pull. The default infinite maxSpeed
    // leaves it whole.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    const Vector3 limitedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    // temp must be computed from the old velocity before this line replaces it.
    velocity = (velocity - temp * omega) * decay;
    // With x going from 0 to 10, no velocity, smoothTime 1 and deltaTime 0.5, omega is 2 and decay
    // about 0.368, so output is about 2.63 and velocity about 7.37.
    Vector3 output = limitedTarget + (change + temp) * decay;
    // Stop at the real target instead of passing it.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine
