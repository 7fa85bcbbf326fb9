/*
 * Computes view, projection and screen conversions on demand from the lens, the transform and the
 * current screen size, caching none of them. The conversions share GetLens and the world-to-camera
 * matrix, so a custom view or a fixed aspect affects them all alike. Separately, the enable,
 * disable and destroy callbacks maintain a static list from which Main picks a camera.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Also sweeps out references whose camera is gone.
void Unlist(Camera& camera) {
    auto& all = EnabledCameras();
    const Ref<Camera> ref(camera);
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Ref<Camera>& r) { return r == ref || !r; }),
              all.end());
}
}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded, and no usable
    // projection exists.
    m_fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    m_near = Mathf::Max(distance, 1e-4f);
}

void Camera::SetFarClipPlane(float distance) {
    // Measured against the near plane as it is now, so set the near plane first.
    m_far = Mathf::Max(distance, m_near + 1e-3f);
}

float Camera::GetAspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const float h = PixelHeight();
    // A 1080 x 2400 screen gives 0.45; a screen without height gives 1 instead of a division by
    // zero.
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // Zero or less means following the screen again, as ResetAspect does.
    m_aspect = aspect > 0.0f ? aspect : 0.0f;
}

bool Camera::DrawsLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    // As unsigned, the mask -1 has all 32 bits set, so it draws every layer; mask 5 draws layers 0
    // and 2. The range check above keeps the shift defined.
    return (static_cast<std::uint32_t>(m_cullingMask) >> layer) & 1u;
}

float Camera::PixelWidth() const {
    return static_cast<float>(Screen::Width());
}
float Camera::PixelHeight() const {
    return static_cast<float>(Screen::Height());
}

PerspectiveLens Camera::GetLens() const {
    PerspectiveLens lens;
    lens.fieldOfView = m_fieldOfView;
    lens.nearClip = m_near;
    lens.farClip = m_far;
    lens.aspect = GetAspect();
    return lens;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    if (m_hasCustomView) return m_customView;
    const Transform* t = GetTransform();
    if (!t) return Projection::ViewMatrix({}, Quaternion::Identity());
    return Projection::ViewMatrix(t->GetPosition(), t->GetRotation());
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& view) {
    m_customView = view;
    m_hasCustomView = true;
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    return Projection::PerspectiveMatrix(GetLens());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
    return Projection::ViewToScreen(GetLens(), view, PixelWidth(), PixelHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 view = Projection::ScreenToView(GetLens(), screen, PixelWidth(), PixelHeight());
    return GetCameraToWorldMatrix().MultiplyPoint3x4(view);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Matrix4x4 toWorld = GetCameraToWorldMatrix();
    const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3::Zero());
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, m_near});
    // The direction runs from the eye to the near-plane point, which needs a near distance above
    // zero to have any length.
    return Ray(onNear, onNear - eye);
}

Camera* Camera::Main() {
    Camera* firstEnabled = nullptr;
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        // A listed camera may have been destroyed or sit on an inactive object, so listing alone
        // is not enough.
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (camera->m_taggedMain) return camera;
        if (!firstEnabled) firstEnabled = camera;
    }
    return firstEnabled;
}

void Camera::OnEnable() {
    // Removing it first prevents a double entry, and a camera enabled again goes to the end of the
    // order.
    Unlist(*this);
    EnabledCameras().push_back(Ref<Camera>(*this));
}

void Camera::OnDisable() {
    Unlist(*this);
}

void Camera::OnDestroy() {
    Unlist(*this);
}

// A custom view is not copied, so the target keeps its own view state. A source that is not a
// Camera passes on only the Behaviour part.
void Camera::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    if (const auto* other = dynamic_cast<const Camera*>(&source)) {
        m_fieldOfView = other->m_fieldOfView;
        m_near = other->m_near;
        m_far = other->m_far;
        m_aspect = other->m_aspect;
        m_cullingMask = other->m_cullingMask;
        m_clearColor = other->m_clearColor;
        m_taggedMain = other->m_taggedMain;
    }
}

}  // namespace engine
