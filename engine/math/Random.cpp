/*
 * Turns one shared stream of 32-bit draws into ranges, points and rotations. The state lives in a
 * function-local static, so an extra draw anywhere shifts every value after it until InitState
 * restarts the stream. The integer ranges and the circle and sphere pickers reject and redraw, so
 * one call may use a varying number of draws.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <ctime>

namespace engine {

namespace {

// xoshiro128** seeded through splitmix32: small, fast and the same everywhere.
struct Generator {
    uint32_t s[4];

    explicit Generator(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed) {
        uint32_t z = seed;
        for (uint32_t& v : s) {
            // The step is added before mixing, so the four words get different inputs even when
            // the seed is 0.
            z += 0x9E3779B9u;
            uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            v = x ^ (x >> 16);
        }
        // Next only xors, shifts and rotates the state, so four zero words would stay zero for
        // ever.
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    // Seeded from the clock on first use; InitState then overwrites all four words.
    static Generator gen(static_cast<uint32_t>(std::time(nullptr)));
    return gen;
}

// Uniform in [0, bound) without modulo bias.
uint32_t Below(uint32_t bound) {
    // This is 2^32 mod bound. For bound 6 it is 4, so draws 0 to 3 are rejected and the rest split
    // evenly into six remainders. bound must not be 0.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t r = Gen().Next();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Gen().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Gen().Next();
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding must not step outside the range.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sq = p.SqrMagnitude();
        // Points very near the centre are redrawn, as dividing by a tiny length would magnify
        // rounding.
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b sum to 1, so normalising only removes rounding error.
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace engine
