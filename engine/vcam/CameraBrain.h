#pragma once
// The brain sits on the rendering camera's object. After the late step of
// every frame it picks the enabled top-level virtual camera of highest
// priority (ties: the most recently enabled), blends to it with its default
// blend when that changes, and writes the result into its object's transform
// and its Camera's field of view. Blends run in real time.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

// The blend in progress (or the last one): from the state the brain showed when
// the change began, towards a live virtual camera. Time spent and duration may
// be rewritten while it runs (camera transitions retime it).
struct CameraBlend {
    Ref<VirtualCameraBase> from;  // live source when the change began between cameras
    CameraState fromState;        // the picture at the change (used when from is gone or blending)
    bool fromIsLive = false;
    Ref<VirtualCameraBase> to;
    BlendDefinition definition;
    float timeSpent = 0.0f;
    float duration = 0.0f;

    bool IsComplete() const { return timeSpent >= duration; }
    float Weight() const;
};

class CameraBrain : public Behaviour {
public:
    // The blend used for the next change of camera.
    const BlendDefinition& GetDefaultBlend() const { return m_defaultBlend; }
    BlendDefinition& DefaultBlend() { return m_defaultBlend; }
    void SetDefaultBlend(BlendDefinition blend) { m_defaultBlend = std::move(blend); }
    // Field by field, for scene files.
    BlendStyle GetDefaultBlendStyle() const { return m_defaultBlend.style; }
    void SetDefaultBlendStyle(BlendStyle style) { m_defaultBlend.style = style; }
    float GetDefaultBlendDuration() const { return m_defaultBlend.duration; }
    void SetDefaultBlendDuration(float seconds) { m_defaultBlend.duration = seconds > 0.0f ? seconds : 0.0f; }
    AnimationCurve GetDefaultBlendCurve() const { return m_defaultBlend.curve; }
    void SetDefaultBlendCurve(AnimationCurve curve) { m_defaultBlend.curve = std::move(curve); }

    // The camera being shown (blended towards), or null.
    VirtualCameraBase* ActiveVirtualCamera() const { return m_active.Get(); }
    // The most recent blend, complete or not; null before the first blend.
    // Its time spent and duration may be rewritten.
    CameraBlend* ActiveBlend() { return m_blend ? &*m_blend : nullptr; }
    const CameraBlend* ActiveBlend() const { return m_blend ? &*m_blend : nullptr; }
    bool IsBlending() const { return m_blend && !m_blend->IsComplete(); }
    // What the brain showed last.
    const CameraState& GetOutput() const { return m_output; }

    // One frame of work: pick, blend, write. deltaTime in real seconds.
    void ManualUpdate(float deltaTime);

    // Called after every update that wrote the camera, so work that builds on the
    // placed view (camera shake) runs after the brain whatever the system order.
    int AddUpdatedListener(std::function<void(CameraBrain&)> listener);
    void RemoveUpdatedListener(int id);

    // The enabled top-level virtual camera the brain would show now.
    static VirtualCameraBase* ChooseCamera();

    void OnEnable() override;
    void CopyFrom(const Component& source) override;

private:
    void Write(const CameraState& state);

    BlendDefinition m_defaultBlend;
    Ref<VirtualCameraBase> m_active;
    std::optional<CameraBlend> m_blend;
    CameraState m_output;
    bool m_hasOutput = false;
    std::vector<std::pair<int, std::function<void(CameraBrain&)>>> m_listeners;
    int m_nextListener = 1;
};

// Runs every enabled brain once per frame after the late step.
class CameraBrainSystem : public RuntimeSystem {
public:
    void OnAfterLateUpdate() override;
};

}  // namespace engine
