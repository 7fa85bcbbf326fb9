#pragma once
#include "engine/math/Quaternion.h"

namespace BrisvaneTools::Core::Extensions::QuaternionX {

// The angle between the two rotations, in degrees, is at most tolerance.
bool IsEqualTo(engine::Quaternion q, engine::Quaternion other, float tolerance);
// Euler angles each uniform in -180..180 degrees (engine random source).
engine::Quaternion RandomQuaternion();

}  // namespace BrisvaneTools::Core::Extensions::QuaternionX
