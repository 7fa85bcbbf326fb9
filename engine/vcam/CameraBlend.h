#pragma once
// Blend styles, the default blend a brain uses for its next change of camera,
// and the state a virtual camera hands the brain.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class BlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};

// What a virtual camera asks of the rendering camera this frame.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;

    // Position and lens linearly, rotation spherically; w outside 0..1 extrapolates.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float w);
};

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds of real time
    AnimationCurve curve;   // with Custom: weight over normalised time 0..1

    // Weight of the incoming camera at normalised time t (clamped to 0..1).
    // Cut is 1 at once; a custom blend without keys is linear.
    float Weight(float t) const;
    bool IsCut() const { return style == BlendStyle::Cut || duration <= 0.0f; }
};

}  // namespace engine
