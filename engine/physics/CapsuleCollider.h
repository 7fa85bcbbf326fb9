#pragma once
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule along one local axis. The height is end to end, caps included;
// it is never less than the diameter. The axis scale stretches the height, the larger of the
// two other scale components the radius.
class CapsuleCollider : public Collider {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection GetDirection() const { return static_cast<CapsuleDirection>(m_direction); }
    void SetDirection(CapsuleDirection axis);

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

private:
    void ScaledSize(Vector3 scale, float& radius, float& height) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
