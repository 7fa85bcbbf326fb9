#pragma once
// The plain virtual camera: follows its follow target at an offset and aims
// hard at its look-at target. Both can be damped (a time constant in seconds;
// 0 = no lag). Without a follow target it stays where its transform is;
// without a look-at target it keeps its transform's rotation.
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

class VirtualCamera : public VirtualCameraBase {
public:
    // World-space offset from the follow target.
    Vector3 GetFollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vector3 offset) { m_followOffset = offset; }
    float GetPositionDamping() const { return m_positionDamping; }
    void SetPositionDamping(float seconds) { m_positionDamping = seconds > 0.0f ? seconds : 0.0f; }
    float GetAimDamping() const { return m_aimDamping; }
    void SetAimDamping(float seconds) { m_aimDamping = seconds > 0.0f ? seconds : 0.0f; }

    CameraState UpdateState(float deltaTime) override;
    void CopyFrom(const Component& source) override;

    // Share of the way to the goal covered in deltaTime with a damping time constant.
    static float DampingFactor(float damping, float deltaTime);

private:
    Vector3 m_followOffset{0.0f, 0.0f, -10.0f};
    float m_positionDamping = 0.0f;
    float m_aimDamping = 0.0f;
};

// Orbits its follow target (or, without one, its look-at target) at a radius
// and height; the orbit angle about the world's up axis is the input axis.
class FreeLookCamera : public VirtualCameraBase {
public:
    float GetOrbitAngle() const { return m_angle; }
    void SetOrbitAngle(float degrees) { m_angle = degrees; }
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float GetHeight() const { return m_height; }
    void SetHeight(float height) { m_height = height; }

    CameraState UpdateState(float deltaTime) override;
    void CopyFrom(const Component& source) override;

private:
    float m_angle = 0.0f;
    float m_radius = 10.0f;
    float m_height = 3.0f;
};

}  // namespace engine
