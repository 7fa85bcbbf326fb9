#pragma once
// Base of the shape components. A collider belongs to the nearest Rigidbody on its own object
// or a parent; without one it is static. Its layer is its scene object's layer, and the
// object's lossy scale sizes the shape.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    // A trigger reports overlaps and never blocks; switching it ends the pairs of the old kind
    // (a trigger exit for each overlap) at the next step.
    void SetTrigger(bool trigger);

    const PhysicsMaterial& GetMaterial() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material);
    // The material's two values that act in Bullet, one at a time (data files use these).
    float GetFriction() const { return m_material.dynamicFriction; }
    void SetFriction(float friction);
    float GetBounciness() const { return m_material.bounciness; }
    void SetBounciness(float bounciness);

    // Shape centre in the object's local space.
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(Vector3 center);

    // The body this collider moves with, or empty when static.
    Ref<Rigidbody> GetAttachedRigidbody() const;
    int GetLayer() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shape sized by the given scale, centred at the origin (the centre is placed by the world).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // Radius of a sphere that fits inside the scaled shape (continuous detection sweeps it).
    virtual float InnerRadius(Vector3 scale) const = 0;

protected:
    // Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    PhysicsMaterial m_material;
    Vector3 m_center;
    // The world that knows this collider (from its first OnEnable until OnDestroy) and the
    // serial it has there; the world clears both when it goes first.
    PhysicsWorld* m_world = nullptr;
    std::uint32_t m_serial = 0;
};

}  // namespace engine
