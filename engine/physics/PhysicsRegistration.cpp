/*
 * Tells the type registry which physics types exist and which named properties they have. Each
 * Describe overload lists one type's properties as a name with a getter and a setter, and
 * RegisterPhysicsTypes passes the overloads on. As the setters are the ordinary ones, a collider
 * value loaded from data also marks the collider dirty in its world. A new type needs both a
 * Describe overload and a Register call.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

void Describe(TypeBuilder<LayerMask>& t) {
    // The bits travel as a signed number: a mask of all layers reads as -1, and one of only the
    // Goal layer as 256.
    t.Name("LayerMask").Property("value", &LayerMask::GetBits, &LayerMask::SetBits);
}

void Describe(TypeBuilder<Rigidbody>& t) {
    t.Name("Rigidbody")
        .Base<Component>()
        .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic)
        .Property("useGravity", &Rigidbody::UsesGravity, &Rigidbody::SetUseGravity)
        .Property("constraints", &Rigidbody::GetConstraintBits, &Rigidbody::SetConstraintBits)
        .Property("collisionDetectionMode", &Rigidbody::GetCollisionDetectionMode,
                  &Rigidbody::SetCollisionDetectionMode);
}

void Describe(TypeBuilder<Collider>& t) {
    // The friction property sets both the dynamic and the static value; the combine modes are not
    // exposed here.
    t.Name("Collider")
        .Base<Behaviour>()
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("friction", &Collider::GetFriction, &Collider::SetFriction)
        .Property("bounciness", &Collider::GetBounciness, &Collider::SetBounciness);
}

void Describe(TypeBuilder<SphereCollider>& t) {
    t.Name("SphereCollider")
        .Base<Collider>()
        .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void Describe(TypeBuilder<BoxCollider>& t) {
    t.Name("BoxCollider").Base<Collider>().Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Name("CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The strings are the names data uses for the values, so renaming one breaks files that
    // contain it.
    registry.Enum<CollisionDetectionMode>(
        "CollisionDetectionMode", {{"Discrete", CollisionDetectionMode::Discrete},
                                   {"Continuous", CollisionDetectionMode::Continuous},
                                   {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                   {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    registry.Enum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // The bare name Describe is an overload set; the type argument of Register decides which
    // overload is taken. The Collider base goes in ahead of the three shapes that name it.
    registry.Register<LayerMask>(Describe);
    registry.Register<Rigidbody>(Describe);
    registry.Register<Collider>(Describe);
    registry.Register<SphereCollider>(Describe);
    registry.Register<BoxCollider>(Describe);
    registry.Register<CapsuleCollider>(Describe);
}

}  // namespace engine
