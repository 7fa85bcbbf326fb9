/*
 * Implements the scalar helpers that need more than a one-line body: rounding, wrapping, angle
 * arithmetic, smoothing and gradient noise. The angle functions build on DeltaAngle, which builds
 * on Repeat, so a change to the wrapping reaches them all. SmoothDamp keeps its state in the
 * caller's velocity, which must be passed back in on the next call. PerlinNoise reads a
 * permutation table that is built on first use and constant afterwards.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine::Mathf {

float Round(float value) {
    // Infinity minus its own floor would be NaN, so non-finite input is returned as it is.
    if (!std::isfinite(value)) return value;
    const float lower = std::floor(value);
    const float diff = value - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.0f;
    // For an exact half the even neighbour wins: 2.5 has lower = 2 and stays 2, while -0.5 has
    // lower = -1, which is odd, and goes up to 0.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int RoundToInt(float value) {
    const float r = Round(value);
    // Saturate instead of the undefined behaviour of an out-of-range conversion.
    if (!(r == r)) return 0;
    // 2147483520 is the largest float below 2^31, so anything above it no longer fits an int.
    if (r >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (r <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Using floor rather than truncation wraps negatives upwards: Repeat(-30, 360) is -30 + 360 =
    // 330. The clamp absorbs rounding error, and a tiny negative t can come out as length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3 and t = 4, Repeat over 6 leaves 4, and 3 - |4 - 3| gives 2 on the way back.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade-style approximation of exp(-x), good for the step sizes of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed. With the default infinite maxSpeed
    // this changes nothing.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    // Must be computed before velocity is overwritten, since it uses the old value. From 0 to 10
    // at rest, with smoothTime 1 and deltaTime 0.1, temp is -2, decay about 0.819, the new
    // velocity about 3.28 and output about 0.17.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never pass the real target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Moves the target to within half a turn of current, so 350 to 10 is smoothed as 350 to 370.
    // The result may therefore leave 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

namespace {

// Permutation of 0..255 doubled, built once from a fixed shuffle so the noise
// field is the same on every run and platform.
const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> table = [] {
        std::array<uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
        uint32_t state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of this kind of generator repeat quickly, so they are shifted out
            // before the modulo. Changing any constant here changes the whole noise field.
            const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        std::array<uint8_t, 512> doubled{};
        // The second copy lets PerlinNoise index up to 255 + 255 + 1 = 511 without masking again.
        for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
        return doubled;
    }();
    return table;
}

// Slope and curvature are zero at 0 and 1, which hides the seams between noise cells.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Gradient(uint8_t hash, float x, float y) {
    // Eight directions: the axes and the diagonals (diagonals scaled to unit length).
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return d * (x + y);
        case 5:
            return d * (x - y);
        case 6:
            return d * (-x + y);
        default:
            return d * (-x - y);
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The mask also wraps negative cells, -1 becoming 255, so the pattern repeats every 256 units.
    const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    const float rx = x - fx;
    const float ry = y - fy;
    const float u = Fade(rx);
    const float v = Fade(ry);
    const uint8_t aa = p[p[xi] + yi];
    const uint8_t ab = p[p[xi] + yi + 1];
    const uint8_t ba = p[p[xi + 1] + yi];
    const uint8_t bb = p[p[xi + 1] + yi + 1];
    const float x1 = LerpUnclamped(Gradient(aa, rx, ry), Gradient(ba, rx - 1.0f, ry), u);
    const float x2 = LerpUnclamped(Gradient(ab, rx, ry - 1.0f), Gradient(bb, rx - 1.0f, ry - 1.0f), u);
    const float n = LerpUnclamped(x1, x2, v);  // about -0.75..0.75
    // Scales by 2/3 so that 0.75 maps to 0.5, filling 0..1 around the midpoint.
    return Clamp01(0.5f + n * 0.6666667f);
}

}  // namespace engine::Mathf
