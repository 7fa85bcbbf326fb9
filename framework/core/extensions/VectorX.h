#pragma once
// Component replacement and axis swizzles between 2- and 3-vectors.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BrisvaneTools::Core::Extensions::VectorX {

constexpr engine::Vector3 WithX(engine::Vector3 v, float x) {
    return {x, v.y, v.z};
}
constexpr engine::Vector3 WithY(engine::Vector3 v, float y) {
    return {v.x, y, v.z};
}
constexpr engine::Vector3 WithZ(engine::Vector3 v, float z) {
    return {v.x, v.y, z};
}
constexpr engine::Vector2 WithX(engine::Vector2 v, float x) {
    return {x, v.y};
}
constexpr engine::Vector2 WithY(engine::Vector2 v, float y) {
    return {v.x, y};
}

constexpr engine::Vector2 ToVector2XY(engine::Vector3 v) {
    return {v.x, v.y};
}
constexpr engine::Vector2 ToVector2XZ(engine::Vector3 v) {
    return {v.x, v.z};
}
constexpr engine::Vector2 ToVector2YZ(engine::Vector3 v) {
    return {v.y, v.z};
}

// The named axes receive v.x then v.y; the third axis is 0.
constexpr engine::Vector3 ToVector3XY(engine::Vector2 v) {
    return {v.x, v.y, 0.0f};
}
constexpr engine::Vector3 ToVector3YX(engine::Vector2 v) {
    return {v.y, v.x, 0.0f};
}
constexpr engine::Vector3 ToVector3XZ(engine::Vector2 v) {
    return {v.x, 0.0f, v.y};
}
constexpr engine::Vector3 ToVector3ZX(engine::Vector2 v) {
    return {v.y, 0.0f, v.x};
}
constexpr engine::Vector3 ToVector3YZ(engine::Vector2 v) {
    return {0.0f, v.x, v.y};
}
constexpr engine::Vector3 ToVector3ZY(engine::Vector2 v) {
    return {0.0f, v.y, v.x};
}

// interval.x to interval.y at value, clamped.
constexpr float Lerp(engine::Vector2 interval, float value) {
    return engine::Mathf::Lerp(interval.x, interval.y, value);
}

// A uniform float between range.x and range.y, both included (engine random source).
float RandomRange(engine::Vector2 range);

}  // namespace BrisvaneTools::Core::Extensions::VectorX
