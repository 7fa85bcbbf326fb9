#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace BrisvaneTools::Core::Extensions::CollisionX {

// The normalised mean of the contact normals; zero without contacts.
engine::Vector3 GetAverageNormal(const engine::Collision& collision);
// The mean of the contact points; zero without contacts.
engine::Vector3 GetAverageCenter(const engine::Collision& collision);

}  // namespace BrisvaneTools::Core::Extensions::CollisionX
