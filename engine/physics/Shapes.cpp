// Sphere, box and capsule colliders: sizes, scaling and their Bullet shapes.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// Shapes thinner than this would make Bullet's margins swallow them.
constexpr float kMinExtent = 1e-4f;

// Absolute values let a mirrored object, with a negative scale, keep a positive size.
float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    // A sphere cannot be stretched, so the largest scale component wins: radius 0.5 under scale
    // (1, -3, 2) gives 1.5. InnerRadius uses the same formula, and the two must stay in step.
    return std::make_unique<btSphereShape>(std::max(kMinExtent, m_radius * MaxAbs(scale)));
}

float SphereCollider::InnerRadius(Vector3 scale) const {
    return std::max(kMinExtent, m_radius * MaxAbs(scale));
}

void BoxCollider::SetSize(Vector3 size) {
    m_size = Abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    // Bullet wants half extents, measured from the centre, while m_size is the full edge length.
    const Vector3 half = Vector3::Scale(m_size, Abs(scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(
        btVector3(std::max(kMinExtent, half.x), std::max(kMinExtent, half.y), std::max(kMinExtent, half.z)));
    // Bullet keeps the margin inside a box; a thin wall must not lose its whole thickness to it.
    const float smallest = std::max(kMinExtent, std::min({half.x, half.y, half.z}));
    // The margin may take at most half of the smallest half extent: a wall with half extents (2,
    // 0.02, 2) gets 0.01 at most. Setting it on a box leaves the outer size as it was.
    if (shape->getMargin() > smallest * 0.5f) shape->setMargin(smallest * 0.5f);
    return shape;
}

float BoxCollider::InnerRadius(Vector3 scale) const {
    const Vector3 half = Vector3::Scale(m_size, Abs(scale)) * 0.5f;
    // The largest centred sphere that fits in a box touches its closest pair of faces.
    return std::max(kMinExtent, std::min({half.x, half.y, half.z}));
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection axis) {
    const int index = static_cast<int>(axis);
    // The index later selects a scale component, so a value outside 0 to 2 is refused and the old
    // axis stays.
    if (index < 0 || index > 2) {
        LogError("CapsuleCollider::SetDirection: {} is not an axis (X, Y or Z)", index);
        return;
    }
    m_direction = index;
    ShapeChanged();
}

void CapsuleCollider::ScaledSize(Vector3 scale, float& radius, float& height) const {
    const Vector3 s = Abs(scale);
    const float along = s[m_direction];
    // Adding 1 and 2 modulo 3 picks the two axes across the capsule; for Z these are X and Y.
    const float across = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    radius = std::max(kMinExtent, m_radius * across);
    // The height includes both round ends, so it cannot drop below twice the radius. Radius 0.5
    // and height 2 along Y under scale (2, 1, 3) give radius 1.5 and height 3, which is a plain
    // sphere.
    height = std::max(2.0f * radius, m_height * along);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    float radius = 0.0f;
    float height = 0.0f;
    ScaledSize(scale, radius, height);
    // Bullet counts only the straight part between the cap centres as height, so both caps come
    // off. ScaledSize keeps the result from going below zero.
    const float cylinder = height - 2.0f * radius;
    switch (m_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

float CapsuleCollider::InnerRadius(Vector3 scale) const {
    float radius = 0.0f;
    float height = 0.0f;
    ScaledSize(scale, radius, height);
    return radius;
}

}  // namespace engine
