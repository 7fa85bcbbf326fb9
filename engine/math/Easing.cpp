/*
 * Computes easing curves, called directly or picked at run time through an Ease value. Evaluate
 * limits t to 0..1, finds the row for that value in kTable and calls its function pointer; Name
 * and TryParse read the same table to turn values into text and back. Direct calls skip that
 * limit, so the range of t is then up to the caller. The InOut curves fit an In shape into the
 * first half and an Out shape into the second, meeting at 0.5. No mutable state is kept.
 */
#include "engine/math/Easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine::Easing {

namespace {
constexpr float kHalfPi = Mathf::PI * 0.5f;
}  // namespace

float Linear(float t) {
    return t;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float OutSine(float t) {
    return std::sin(t * kHalfPi);
}
float InOutSine(float t) {
    return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
}

float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2.0f - t);
}
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
// The factor 4 makes both halves meet at 0.5: 4 * 0.5^3 = 0.5. The quartic and quintic versions
// need 8 and 16 for the same reason.
float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = 1.0f - t;
    return 1.0f - 4.0f * u * u * u;
}

float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
float InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = 1.0f - t;
    return 1.0f - 8.0f * u * u * u * u;
}

float InQuint(float t) {
    return t * t * t * t * t;
}
float OutQuint(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u * u;
}
float InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = 1.0f - t;
    return 1.0f - 16.0f * u * u * u * u * u;
}

float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
    // 0. OutExpo pins its end to 1 for the same reason.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

float InCirc(float t) {
    // Max keeps the root's argument from going negative when t lies outside -1..1, which would
    // give NaN.
    return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    const float u = t - 1.0f;
    return std::sqrt(Mathf::Max(0.0f, 1.0f - u * u));
}
float InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * InCirc(2.0f * t);
    return 0.5f + 0.5f * OutCirc(2.0f * t - 1.0f);
}

// Dips below zero while t < s / (s + 1), about 0.63 for the default s, and reaches its lowest
// point near -0.1.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    // Each half is drawn at half height, which would also halve the overshoot. The larger s, about
    // 2.595 for 1.70158, brings it back to roughly 10%.
    const float s2 = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float period = 0.3f;
    // The quarter-period shift puts the sine at -1 when t = 1, so the curve arrives at 1. At t = 0
    // the formula leaves a small remainder, hence the early returns.
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * Mathf::PI) / period);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * Mathf::PI) / period) + 1.0f;
}
float InOutElastic(float t) {
    if (t < 0.5f) return 0.5f * InElastic(2.0f * t);
    return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f);
}

// Four parabolas with the same steepness n = d * d, so each one touches 1 where it meets the next.
// The offsets 0.75, 0.9375 and 0.984375 are the low points of the rebounds. For t = 0.5 the second
// piece applies: t becomes about -0.0455, and n * t * t + 0.75 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    // Plays OutBounce backwards and upside down, so the small bounces come first.
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
    return 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
}

namespace {

using Fn = float (*)(float);

struct Entry {
    Ease ease;
    std::string_view name;
    Fn fn;
};

// InBack takes two parameters, and a function pointer does not carry default arguments. These
// wrappers give the Back curves the one-argument signature Fn requires, with the default
// overshoot.
float InBackDefault(float t) {
    return InBack(t);
}
float OutBackDefault(float t) {
    return OutBack(t);
}
float InOutBackDefault(float t) {
    return InOutBack(t);
}

// A new Ease value needs a row here and a larger array size. Without a row, Evaluate treats it as
// linear and Name reports "Linear". Lookups compare the ease field, so row order need not follow
// the enum.
constexpr std::array<Entry, 31> kTable{{
    {Ease::Linear, "Linear", Linear},
    {Ease::InSine, "InSine", InSine},
    {Ease::OutSine, "OutSine", OutSine},
    {Ease::InOutSine, "InOutSine", InOutSine},
    {Ease::InQuad, "InQuad", InQuad},
    {Ease::OutQuad, "OutQuad", OutQuad},
    {Ease::InOutQuad, "InOutQuad", InOutQuad},
    {Ease::InCubic, "InCubic", InCubic},
    {Ease::OutCubic, "OutCubic", OutCubic},
    {Ease::InOutCubic, "InOutCubic", InOutCubic},
    {Ease::InQuart, "InQuart", InQuart},
    {Ease::OutQuart, "OutQuart", OutQuart},
    {Ease::InOutQuart, "InOutQuart", InOutQuart},
    {Ease::InQuint, "InQuint", InQuint},
    {Ease::OutQuint, "OutQuint", OutQuint},
    {Ease::InOutQuint, "InOutQuint", InOutQuint},
    {Ease::InExpo, "InExpo", InExpo},
    {Ease::OutExpo, "OutExpo", OutExpo},
    {Ease::InOutExpo, "InOutExpo", InOutExpo},
    {Ease::InCirc, "InCirc", InCirc},
    {Ease::OutCirc, "OutCirc", OutCirc},
    {Ease::InOutCirc, "InOutCirc", InOutCirc},
    {Ease::InBack, "InBack", InBackDefault},
    {Ease::OutBack, "OutBack", OutBackDefault},
    {Ease::InOutBack, "InOutBack", InOutBackDefault},
    {Ease::InElastic, "InElastic", InElastic},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::InOutElastic, "InOutElastic", InOutElastic},
    {Ease::InBounce, "InBounce", InBounce},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce", InOutBounce},
}};

const Entry* Find(Ease ease) {
    for (const auto& e : kTable) {
        if (e.ease == ease) return &e;
    }
    return nullptr;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const Entry* e = Find(ease);
    // A value that has no row returns the limited t, which is the linear curve.
    return e != nullptr ? e->fn(t) : t;
}

std::string_view Name(Ease ease) {
    const Entry* e = Find(ease);
    return e != nullptr ? e->name : "Linear";
}

// The match is exact and case-sensitive; out is left untouched when the name is not found.
bool TryParse(std::string_view name, Ease& out) {
    for (const auto& e : kTable) {
        if (e.name == name) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

}  // namespace engine::Easing
