/*
 * Reduces the contacts of a collision to one direction and one point by summing over them.
 */
#include "framework/core/extensions/CollisionX.h"

namespace BrisvaneTools::Core::Extensions::CollisionX {

engine::Vector3 GetAverageNormal(const engine::Collision& collision) {
    engine::Vector3 sum;
    for (const engine::ContactPoint& c : collision.contacts) sum += c.normal;
    // Scaling does not change direction, so the sum needs no division by the count first.
    return sum.Normalized();
}

engine::Vector3 GetAverageCenter(const engine::Collision& collision) {
    // Without this check the division below would be by zero.
    if (collision.contacts.empty()) return engine::Vector3::Zero();
    engine::Vector3 sum;
    for (const engine::ContactPoint& c : collision.contacts) sum += c.point;
    return sum / static_cast<float>(collision.contacts.size());
}

}  // namespace BrisvaneTools::Core::Extensions::CollisionX
