/*
 * Holds the settings that the collider shapes share and passes changes on to the physics world. A
 * setter that really changes a value ends in ShapeChanged, which only marks the collider dirty;
 * the world rebuilds the Bullet side later. OnEnable registers the collider, OnDisable takes its
 * shape out but keeps the registration, and OnDestroy or the destructor ends that too.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Without OnDestroy (a component that never got its creation step, or a world torn down
// first) the collider leaves quietly: no callbacks from a destructor.
Collider::~Collider() {
    if (m_world) m_world->Forget(*this, false);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (m_material == material) return;
    m_material = material;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    // Edits a copy and goes through SetMaterial, so the combine modes and bounciness stay as they
    // are and an unchanged value causes no rebuild.
    PhysicsMaterial m = m_material;
    m.dynamicFriction = m.staticFriction = friction;
    SetMaterial(m);
}

void Collider::SetBounciness(float bounciness) {
    PhysicsMaterial m = m_material;
    m.bounciness = bounciness;
    SetMaterial(m);
}

void Collider::SetCenter(Vector3 center) {
    if (m_center == center) return;
    m_center = center;
    ShapeChanged();
}

Ref<Rigidbody> Collider::GetAttachedRigidbody() const {
    const SceneObject* object = GetSceneObject();
    return object ? Ref<Rigidbody>(object->GetComponentInParent<Rigidbody>(true)) : Ref<Rigidbody>();
}

int Collider::GetLayer() const {
    const SceneObject* object = GetSceneObject();
    return object ? object->GetLayer() : 0;
}

void Collider::OnEnable() {
    if (Runtime* runtime = Runtime::Current()) PhysicsWorld::Of(*runtime).Add(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

void Collider::OnDestroy() {
    if (m_world) m_world->Forget(*this, true);
}

void Collider::ShapeChanged() {
    if (m_world) m_world->MarkDirty(*this);
}

}  // namespace engine
