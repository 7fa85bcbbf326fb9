#pragma once
// A virtual camera that takes part in the camera manager's switching. It registers at its
// creation step (execution order 90, after ordinary components), starts deactivated with
// priority -1 unless it stays active, and switches to itself through a camera transition.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/vcam/VirtualCameraBase.h"
#include "framework/camera/Transition.h"

namespace BrisvaneTools::CameraManager {

inline constexpr int kManagedCameraExecutionOrder = 90;

class ManagedCamera : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<TransitionAsset> defaultTransition;
    bool activate = true;  // run-time
    bool stayActivate = false;
    bool setCurrentOnCreation = false;
    engine::Ref<engine::VirtualCameraBase> virtualCameraBase;

    TransitionAsset* DefaultTransition() const { return defaultTransition.Get(); }
    engine::VirtualCameraBase* VirtualCameraBase() const { return virtualCameraBase.Get(); }

    void Activate(bool force);
    void Deactivate();

    // With this camera's default transition, else the manager's; without either the camera
    // is made current at once (an error line) and the callback runs.
    void Transition(Callback callback = {});
    void Transition(const TransitionAsset& transition, Callback callback = {});
    void Transition(float duration, Callback callback = {});
    void Transition(float duration, BlendStyle style, Callback callback = {});
    void Transition(float duration, const engine::AnimationCurve& curve, Callback callback = {});
    void TransitionBySpeed(float speed, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, Callback callback = {});
    void TransitionBySpeed(float speed, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(float speed, const engine::AnimationCurve& curve, Callback callback = {});
    // The camera argument is ignored: the target is always this camera.
    void TransitionBySpeed(ManagedCamera* camera, float speed, float maxDuration,
                           const engine::AnimationCurve& curve, Callback callback = {});

    // The editor's reset step: the virtual camera on the same object. The creation step
    // runs it when nothing was authored.
    virtual void Reset();

    int ExecutionOrder() const override { return kManagedCameraExecutionOrder; }
    void OnCreate() override;
    void OnDestroy() override;

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
};

}  // namespace BrisvaneTools::CameraManager
