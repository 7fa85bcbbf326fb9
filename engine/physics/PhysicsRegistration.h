#pragma once

namespace engine {

class TypeRegistry;

// Rigidbody, Collider, SphereCollider, BoxCollider and CapsuleCollider with the fields that
// scene and template files set, their enumerations, and LayerMask as a record {"value": bits}
// for the layer-mask fields of other classes.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
