#pragma once
// What a collision-enter callback receives.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct ContactPoint {
    Vector3 point;            // world position, halfway between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one
    float separation = 0.0f;  // negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// Seen from the receiving side: `collider` is the other one.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the other collider's body; empty for a static collider
    Vector3 relativeVelocity;  // the other side's velocity minus this side's, at first contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
