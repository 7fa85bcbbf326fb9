#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Full edge lengths in local space; scaled per axis.
class BoxCollider : public Collider {
public:
    Vector3 GetSize() const { return m_size; }
    void SetSize(Vector3 size);

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

private:
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
