/*
 * Computes the pose of the following and orbiting cameras for a frame and places their transforms
 * there. Both start from the transform's current pose, settle the position first, then aim from
 * that new position, and finish with Place. The following camera eases from its previous state by
 * DampingFactor, while the orbiting one goes straight to its goal.
 */
#include "engine/vcam/VirtualCamera.h"

#include <cmath>

namespace engine {

float VirtualCamera::DampingFactor(float damping, float deltaTime) {
    if (damping <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // Exponential decay makes the result independent of frame rate: with damping 0.5, one step of
    // 0.5 seconds covers about 63% of the way, and so do two steps of 0.25.
    return 1.0f - std::exp(-deltaTime / damping);
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
    // Read before Place overwrites it, since both damped moves start from here.
    const CameraState previous = GetState();
    CameraState s = PoseOfTransform();
    if (const Transform* follow = GetFollow().Get()) {
        const Vector3 goal = follow->GetPosition() + m_followOffset;
        // The first update uses a factor of 1, so the camera starts at its goal instead of
        // drifting in from wherever its transform stood.
        s.position = Vector3::LerpUnclamped(previous.position, goal,
                                            m_hasState ? DampingFactor(m_positionDamping, deltaTime) : 1.0f);
    }
    if (const Transform* lookAt = GetLookAt().Get()) {
        const Vector3 direction = lookAt->GetPosition() - s.position;
        // A target closer than about 0.00001 units gives no usable direction, so the transform's
        // rotation is kept.
        if (direction.SqrMagnitude() > 1e-10f) {
            const Quaternion goal = Quaternion::LookRotation(direction, Vector3::Up());
            s.rotation = Quaternion::Slerp(previous.rotation, goal,
                                           m_hasState ? DampingFactor(m_aimDamping, deltaTime) : 1.0f);
        }
    }
    Place(s);
    return s;
}

void VirtualCamera::CopyFrom(const Component& source) {
    // Settings are copied but the last computed state is not, so a fresh copy snaps to its goal on
    // its first update.
    VirtualCameraBase::CopyFrom(source);
    if (const auto* other = dynamic_cast<const VirtualCamera*>(&source)) {
        m_followOffset = other->m_followOffset;
        m_positionDamping = other->m_positionDamping;
        m_aimDamping = other->m_aimDamping;
    }
}

CameraState FreeLookCamera::UpdateState(float deltaTime) {
    (void)deltaTime;
    CameraState s = PoseOfTransform();
    const Transform* centre = GetFollow() ? GetFollow().Get() : GetLookAt().Get();
    if (centre) {
        // The turn about the up axis leaves the height unchanged. At angle 0 the default arm is
        // (0, 3, -10).
        const Vector3 arm = Quaternion::Euler(0.0f, m_angle, 0.0f) * Vector3{0.0f, m_height, -m_radius};
        s.position = centre->GetPosition() + arm;
    }
    // The reverse preference of the centre above: with only one target set, it is both orbited and
    // aimed at.
    const Transform* aim = GetLookAt() ? GetLookAt().Get() : GetFollow().Get();
    if (aim) {
        const Vector3 direction = aim->GetPosition() - s.position;
        if (direction.SqrMagnitude() > 1e-10f)
            s.rotation = Quaternion::LookRotation(direction, Vector3::Up());
    }
    Place(s);
    return s;
}

void FreeLookCamera::CopyFrom(const Component& source) {
    VirtualCameraBase::CopyFrom(source);
    if (const auto* other = dynamic_cast<const FreeLookCamera*>(&source)) {
        m_angle = other->m_angle;
        m_radius = other->m_radius;
        m_height = other->m_height;
    }
}

}  // namespace engine
