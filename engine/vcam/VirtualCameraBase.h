#pragma once
// A virtual camera: a wish for where the rendering camera should be. The brain
// (CameraBrain) shows the enabled top-level virtual camera of highest priority.
// A virtual camera inside another one (a child of a clear-shot, blend-list,
// mixing or state-driven camera) is managed by its parent and never competes.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraBlend.h"

namespace engine {

class VirtualCameraBase : public Behaviour {
public:
    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    // Targets are held by Ref: a destroyed target reads as none.
    Ref<Transform> GetLookAt() const { return m_lookAt; }
    void SetLookAt(Ref<Transform> target) { m_lookAt = target; }
    Ref<Transform> GetFollow() const { return m_follow; }
    void SetFollow(Ref<Transform> target) { m_follow = target; }

    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);

    // Works out this frame's state (deltaTime in real seconds, for damping) and
    // places this camera's own transform there; returns it.
    virtual CameraState UpdateState(float deltaTime);
    // The state of the last update (the transform's pose before the first one).
    CameraState GetState() const;

    // Counted up each time a virtual camera is enabled: the brain breaks
    // priority ties in favour of the most recently activated one.
    std::uint64_t ActivationSerial() const { return m_activationSerial; }
    // The nearest virtual camera above this one, or null for a top-level camera.
    VirtualCameraBase* ParentCamera() const;
    // Enabled virtual cameras in enabling order (entries may have gone stale).
    static const std::vector<Ref<VirtualCameraBase>>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CopyFrom(const Component& source) override;

protected:
    // Enabled child virtual cameras in child order (for the managing kinds).
    std::vector<VirtualCameraBase*> ChildCameras() const;
    CameraState PoseOfTransform() const;
    void Place(const CameraState& state);

    CameraState m_state;
    bool m_hasState = false;

private:
    int m_priority = 10;
    Ref<Transform> m_lookAt;
    Ref<Transform> m_follow;
    float m_fieldOfView = 60.0f;
    std::uint64_t m_activationSerial = 0;
};

}  // namespace engine
