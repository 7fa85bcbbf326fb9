#pragma once
// The maths of a perspective camera, apart from any component: view and
// projection matrices and conversions between world, view and screen points.
//
// Conventions: the camera looks along its transform's +z (forward); view space
// is GL's (looking down -z), so the view matrix is scale(1, 1, -1) times the
// world-to-local matrix. Clip space is GL's (z in -1..1). Screen points are
// pixels with the origin at the bottom-left; their z is the distance in front
// of the camera along its forward axis.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
// The one engine-wide Ray (header only; no link to physics is needed).
#include "engine/physics/Ray.h"

namespace engine {

struct PerspectiveLens {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 1.0f;  // width / height
};

namespace Projection {

// View matrix of a camera placed at position with rotation (no scale).
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);
Matrix4x4 PerspectiveMatrix(const PerspectiveLens& lens);

// View-space point -> screen pixels (x, y) and forward distance (z).
Vector3 ViewToScreen(const PerspectiveLens& lens, Vector3 viewPoint, float width, float height);
// Screen pixels and forward distance -> view-space point.
Vector3 ScreenToView(const PerspectiveLens& lens, Vector3 screenPoint, float width, float height);

}  // namespace Projection
}  // namespace engine
