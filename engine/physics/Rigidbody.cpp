/*
 * Drives one Bullet rigid body from component calls and keeps its settings usable while no such
 * body exists. Enabling hands the object to the current Runtime's PhysicsWorld; disabling,
 * destroying or deleting it takes it out again. Setters store their value in the component first
 * and then, where Bullet must know at once, pass it on through the world or straight to the body.
 * Pose calls go through the world when there is one, otherwise to the Transform. Forces are
 * ignored on kinematic bodies, and without a Bullet body only instant pushes leave a trace, in the
 * stored velocity.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // OnDisable or OnDestroy may already have taken the body out, hence the test. The world must
    // not be left holding an object that is gone.
    if (m_world) m_world->Remove(*this);
}

void Rigidbody::OnEnable() {
    // Without a current Runtime the body joins no world, and the setters go on working on the
    // stored fields.
    if (Runtime* runtime = Runtime::Current()) PhysicsWorld::Of(*runtime).Add(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (m_world) m_world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero: AddForce divides by it, and Bullet takes a zero mass to
    // mean a static body. SetMass(0) stores 0.0001.
    m_mass = std::max(mass, 1e-4f);
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag would add speed, so it becomes 0. The value is only stored here; unlike the
    // mass, it triggers no ApplyBodySettings.
    m_drag = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(0.0f, drag);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    if (m_world) m_world->ApplyBodySettings(*this);
    // The velocity Bullet derived from the last kinematic move is not the body's to keep.
    if (!kinematic && m_body) {
        m_body->setLinearVelocity(btVector3(0, 0, 0));
        m_body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (m_constraints == constraints) return;
    m_constraints = constraints;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_detection == mode) return;
    m_detection = mode;
    if (m_world) m_world->ApplyBodySettings(*this);
}

Vector3 Rigidbody::GetVelocity() const {
    return m_body ? FromBt(m_body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    m_velocity = velocity;
    // Bullet does not apply the linear factor in setLinearVelocity, so it is done here: a factor
    // of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2). The stored copy keeps the full vector.
    if (m_body && !m_isKinematic) m_body->setLinearVelocity(ToBt(velocity) * m_body->getLinearFactor());
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return m_body ? FromBt(m_body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    m_angularVelocity = velocity;
    if (m_body && !m_isKinematic) m_body->setAngularVelocity(ToBt(velocity) * m_body->getAngularFactor());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (m_isKinematic) return;
    if (!m_body) {
        // Out of the world only the instant modes have something to change.
        if (mode == ForceMode::VelocityChange) m_velocity += force;
        // An impulse is mass times change of velocity: 6 on a mass of 2 adds 3.
        if (mode == ForceMode::Impulse) m_velocity += force / m_mass;
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            m_body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by the mass, so multiplying first cancels it: an acceleration
            // of 3 on a mass of 2 is applied as a force of 6.
            m_body->applyCentralForce(f * m_mass);
            break;
        case ForceMode::Impulse:
            m_body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            m_body->setLinearVelocity(m_body->getLinearVelocity() + f * m_body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (m_isKinematic || !m_body) return;
    const btVector3 t = ToBt(torque);
    // Bullet keeps only the inverse inertia, so it is inverted back. The Acceleration case needs
    // it to cancel Bullet's own multiplication by the inverse, as AddForce does with the mass.
    const btMatrix3x3 inertia = m_body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            m_body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            m_body->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            m_body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (m_isKinematic || !m_body) return;
    // The lever arm runs from the body's position to the point of attack. AddForce supplies the
    // push along the line and the switch below adds the turn, so both must treat the mode alike.
    const Vector3 arm = position - GetPosition();
    AddForce(force, mode);
    const Vector3 torque = Vector3::Cross(arm, force);
    switch (mode) {
        case ForceMode::Force:
            m_body->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            m_body->applyTorqueImpulse(ToBt(torque));
            break;
        // Mass-free modes scale the force by the mass, so the torque scales with it.
        case ForceMode::Acceleration:
            m_body->applyTorque(ToBt(torque) * m_mass);
            break;
        case ForceMode::VelocityChange:
            m_body->applyTorqueImpulse(ToBt(torque) * m_mass);
            break;
    }
}

// The transform is never older than the Bullet pose: steps write dynamic poses back at once,
// and moves by code land in the transform first (Bullet sees them at the next sync).
Vector3 Rigidbody::GetPosition() const {
    return GetTransform() ? GetTransform()->GetPosition() : Vector3{};
}

Quaternion Rigidbody::GetRotation() const {
    return GetTransform() ? GetTransform()->GetRotation() : Quaternion{};
}

void Rigidbody::SetPosition(Vector3 position) {
    if (m_world) {
        // Teleport takes a whole pose, so the current rotation is passed along to keep it
        // unchanged.
        m_world->Teleport(*this, position, GetRotation());
    } else if (Transform* t = GetTransform()) {
        t->SetPosition(position);
    }
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (m_world) {
        m_world->Teleport(*this, GetPosition(), rotation.Normalized());
    } else if (Transform* t = GetTransform()) {
        t->SetRotation(rotation);
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    if (m_world && m_isKinematic) {
        // Null marks the half of the pose that this call does not set. The pointer refers to the
        // parameter, which ends with this call.
        m_world->SetMoveTarget(*this, &position, nullptr);
    } else {
        SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (m_world && m_isKinematic) {
        m_world->SetMoveTarget(*this, nullptr, &rotation);
    } else {
        SetRotation(rotation);
    }
}

}  // namespace engine
