#pragma once
// Easing functions: each maps progress t in 0..1 to eased progress, with
// f(0) = 0 and f(1) = 1 (back and elastic overshoot in between).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
// overshoot is the classic 1.70158 unless given.
float InBack(float t, float overshoot = 1.70158f);
float OutBack(float t, float overshoot = 1.70158f);
float InOutBack(float t, float overshoot = 1.70158f);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

// The function for an Ease value; t is limited to 0..1 first.
float Evaluate(Ease ease, float t);
// "Linear", "InOutSine", ...; and back (false for unknown names).
std::string_view Name(Ease ease);
bool TryParse(std::string_view name, Ease& out);

}  // namespace Easing
}  // namespace engine
