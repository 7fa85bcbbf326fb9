#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The radius is scaled by the largest of the object's scale components.
class SphereCollider : public Collider {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
