#pragma once
// The rendering camera's description: a perspective lens, what it draws
// (culling mask, clear colour) and the conversions between world and screen.
// Drawing is the renderer's; it reads the view and projection from here.
//
// The view follows the transform unless a world-to-camera matrix is set (the
// camera framework's shakes do that); ResetWorldToCameraMatrix gives it back.
#include <cstdint>

#include "engine/camera/Projection.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr std::int32_t kEverything = -1;

    float GetFieldOfView() const { return m_fieldOfView; }
    // Vertical, in degrees; kept within 1..179.
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance);
    float GetFarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance);
    // Width / height of the screen unless set; ResetAspect follows the screen again.
    float GetAspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect = 0.0f; }
    std::int32_t GetCullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::int32_t mask) { m_cullingMask = mask; }
    bool DrawsLayer(int layer) const;
    Color GetClearColor() const { return m_clearColor; }
    void SetClearColor(Color color) { m_clearColor = color; }
    // Main() prefers cameras marked main.
    bool IsTaggedMain() const { return m_taggedMain; }
    void SetTaggedMain(bool main) { m_taggedMain = main; }

    float PixelWidth() const;
    float PixelHeight() const;
    PerspectiveLens GetLens() const;

    Matrix4x4 GetWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& view);
    void ResetWorldToCameraMatrix() { m_hasCustomView = false; }
    bool HasCustomWorldToCameraMatrix() const { return m_hasCustomView; }
    Matrix4x4 GetCameraToWorldMatrix() const { return GetWorldToCameraMatrix().Inverse(); }
    // GL clip conventions (z in -1..1).
    Matrix4x4 GetProjectionMatrix() const;

    // Pixels from the bottom-left; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }

    // The first enabled camera marked main, else the first enabled camera; null when none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CopyFrom(const Component& source) override;

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_aspect = 0.0f;  // 0: the screen's
    std::int32_t m_cullingMask = kEverything;
    Color m_clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool m_taggedMain = false;
    bool m_hasCustomView = false;
    Matrix4x4 m_customView;
};

}  // namespace engine
