/*
 * Provides a four-float value type with the same style of arithmetic and interpolation as the
 * smaller vectors. w is an ordinary fourth component throughout: it counts in lengths, dot
 * products and scaling. Converting to or from Vector3 simply drops or supplies w.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Explicit because w has to be a deliberate choice; it is 0 unless given.
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indices other than 0, 1 and 2 all give w, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Discards w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Goes through the binary operator, so the two forms cannot drift apart.
    constexpr Vector4& operator+=(Vector4 o) {
        *this = *this + o;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        *this = *this - o;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        *this = *this * s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        *this = *this / s;
        return *this;
    }
    // Exact comparison, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Vector4&) const = default;

    float Length() const { return std::sqrt(SqrMagnitude()); }
    float Magnitude() const { return Length(); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const {
        const float len = Length();
        // Lengths up to 1e-5 give zero instead of a huge or undefined quotient. (0, 0, 3, 4) has
        // length 5 and becomes (0, 0, 0.6, 0.8).
        return len > 1e-5f ? *this / len : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Length(); }
    // t outside 0..1 extrapolates beyond a or b; Lerp clamps it first.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

// Allows the scalar on the left, which a member operator cannot do.
constexpr Vector4 operator*(float s, Vector4 v) {
    return v * s;
}

}  // namespace engine
