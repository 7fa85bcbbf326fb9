#pragma once
// A simulated body. Colliders on its object and on children without a body of their own
// give it its shape. Dynamic bodies are moved by the world and write their pose back to the
// transform; kinematic ones follow their transform (or MovePosition/MoveRotation) and push
// dynamic bodies out of the way.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    // Linear and angular drag: the velocity loses drag * dt of itself each step.
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);

    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);

    RigidbodyConstraints GetConstraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // The same as bits, for data files (combinations have no single name).
    int GetConstraintBits() const { return static_cast<int>(m_constraints); }
    void SetConstraintBits(int bits) {
        SetConstraints(static_cast<RigidbodyConstraints>(bits) & RigidbodyConstraints::FreezeAll);
    }
    CollisionDetectionMode GetCollisionDetectionMode() const { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // World-space velocities (angular in radians per second). A kinematic body reports the
    // velocity of its last move; writes to it are ignored, as the body goes where it is put.
    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // World axes.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The body's own axes: the vector is turned by the body's rotation first.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A world-space force acting at a world point: it also turns the body about its centre.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // Pose of the body: its object's world pose, including moves made by code since the last
    // step. Setting it teleports the body and the transform.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    // A kinematic body travels to the pose during the next step, pushing what is in the way;
    // a dynamic one is placed there at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;
    // Velocities kept while the body is out of the world (before its first OnEnable).
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    // Set while the body is in a world; the Bullet body is owned by the world's entry.
    PhysicsWorld* m_world = nullptr;
    btRigidBody* m_body = nullptr;
    std::uint32_t m_serial = 0;
};

}  // namespace engine
