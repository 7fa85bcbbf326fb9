#pragma once
// Small value types shared by rigid bodies, colliders and the world.
#include <cstdint>

namespace engine {

// How AddForce's vector acts on a body.
enum class ForceMode {
    Force = 0,           // mass * distance / time^2, applied over the next step
    Acceleration = 1,    // distance / time^2, mass ignored, over the next step
    Impulse = 2,         // mass * distance / time, at once
    VelocityChange = 3,  // distance / time, mass ignored, at once
};

// Discrete tests overlaps once per step; the continuous modes also sweep a sphere along
// the step's motion so fast bodies stop at thin walls instead of passing through.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// How two materials' values meet; when the two differ, the later one in this list wins.
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. Bullet has one friction coefficient, so dynamicFriction is the one
// that acts; staticFriction is kept for data files that carry both.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 no bounce .. 1 keeps the approach speed
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
};

// Combines two materials' values by the stronger of the two modes.
float CombineMaterialValue(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);

}  // namespace engine
