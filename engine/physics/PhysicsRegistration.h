#pragma once

namespace engine {

class TypeRegistry;

// Rigidbody, Collider, SphereCollider, BoxCollider and CapsuleCollider with the fields that
// scene and template files set, and the detection-mode enumeration.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
