/*
 * Mixes two camera states by a weight and turns normalised blend time into that weight. Lerp
 * leaves the weight unclamped, so a custom curve may overshoot.
 */
#include "engine/vcam/CameraBlend.h"

#include "engine/math/Mathf.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float w) {
    CameraState r;
    r.position = Vector3::LerpUnclamped(a.position, b.position, w);
    r.rotation = Quaternion::SlerpUnclamped(a.rotation, b.rotation, w);
    r.fieldOfView = Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, w);
    return r;
}

float BlendDefinition::Weight(float t) const {
    // Comes before the style, so a duration of zero or less gives full weight whatever the style.
    if (IsCut()) return 1.0f;
    t = Mathf::Clamp01(t);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        // Hermite curves from 0 to 1 with end slopes (0, 0), (0, 1), (1, 0).
        case BlendStyle::EaseInOut:
            // t = 0.25 gives 0.0625 * 2.5, about 0.16.
            return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn:
            return t * t * (2.0f - t);
        case BlendStyle::EaseOut:
            return t * (1.0f + t - t * t);
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case BlendStyle::Custom:
            return curve.Length() > 0 ? curve.Evaluate(t) : t;
    }
    // Reached only when style holds a value outside the enumerators.
    return t;
}

}  // namespace engine
