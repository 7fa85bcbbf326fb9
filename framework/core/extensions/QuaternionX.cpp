/*
 * Compares rotations by the angle between them and draws random ones from Euler angles.
 */
#include "framework/core/extensions/QuaternionX.h"

#include "engine/math/Random.h"

namespace BrisvaneTools::Core::Extensions::QuaternionX {

bool IsEqualTo(engine::Quaternion q, engine::Quaternion other, float tolerance) {
    return engine::Quaternion::Angle(q, other) <= tolerance;
}

engine::Quaternion RandomQuaternion() {
    // Drawn into locals because the evaluation order of call arguments is unspecified; this keeps
    // the draws in x, y, z order.
    const float x = engine::Random::Range(-180.0f, 180.0f);
    const float y = engine::Random::Range(-180.0f, 180.0f);
    const float z = engine::Random::Range(-180.0f, 180.0f);
    return engine::Quaternion::Euler(x, y, z);
}

}  // namespace BrisvaneTools::Core::Extensions::QuaternionX
