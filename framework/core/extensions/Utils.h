#pragma once
// Ground-plane helpers: every distance of the game rules ignores height (y).
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BrisvaneTools::Core::Extensions::Utils {

inline float DistanceXZ(engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

constexpr engine::Vector2 Vector3ToVecor2XZ(engine::Vector3 v) {
    return {v.x, v.z};
}

}  // namespace BrisvaneTools::Core::Extensions::Utils
