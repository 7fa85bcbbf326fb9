/*
 * Builds a perspective camera's matrices and converts points between view space and screen pixels.
 * ViewToScreen and ScreenToView work without the matrices. Both take their scale from
 * HalfHeightAtUnit, so for a non-zero screen size one undoes the other away from the camera plane.
 */
#include "engine/camera/Projection.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Projection {

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    // Translation applies first, then the inverse rotation, which undoes the camera's placement.
    // The flip comes last: a point 5 ahead goes from z = 5 to z = -5.
    const Matrix4x4 worldToLocal =
        Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * worldToLocal;
}

Matrix4x4 PerspectiveMatrix(const PerspectiveLens& lens) {
    return Matrix4x4::Perspective(lens.fieldOfView, lens.aspect, lens.nearClip, lens.farClip);
}

namespace {
// Half the height of the view at distance 1 in front of the camera.
float HalfHeightAtUnit(const PerspectiveLens& lens) {
    return std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
}
}  // namespace

Vector3 ViewToScreen(const PerspectiveLens& lens, Vector3 viewPoint, float width, float height) {
    const float depth = -viewPoint.z;
    const float h = HalfHeightAtUnit(lens);
    const float w = h * lens.aspect;
    // A point on the camera plane has no screen position; keep it finite.
    const float d = std::fabs(depth) > 1e-7f ? depth : 1e-7f;
    const float ndcX = viewPoint.x / (d * w);
    const float ndcY = viewPoint.y / (d * h);
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, depth};
}

Vector3 ScreenToView(const PerspectiveLens& lens, Vector3 screenPoint, float width, float height) {
    const float h = HalfHeightAtUnit(lens);
    const float w = h * lens.aspect;
    // A screen without width or height gives the centre of the view instead of dividing by zero.
    const float ndcX = width > 0.0f ? screenPoint.x / width * 2.0f - 1.0f : 0.0f;
    const float ndcY = height > 0.0f ? screenPoint.y / height * 2.0f - 1.0f : 0.0f;
    const float depth = screenPoint.z;
    return {ndcX * w * depth, ndcY * h * depth, -depth};
}

}  // namespace engine::Projection
