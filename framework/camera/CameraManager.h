#pragma once
// The camera manager sits on the rendering camera's object, beside the brain. It keeps the
// registered managed cameras, makes one of them current through a camera transition, and
// composes the playing shakes into the rendering camera's view after all updates of each
// frame (with no shake playing the view is never touched).
//
//   lookups       GetManagedCamera(name | index), AddManagedCamera, RemoveManagedCamera
//   transitions   Transition(camera, transition | duration [, style | curve], callback),
//                 TransitionBySpeed (six forms), DurationFromSpeed, UpdateCurrentTransitionDuration
//   shakes        ShakePlay (asset | parameters), ShakeStopAll, ComposeShakes
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/vcam/CameraBrain.h"
#include "framework/camera/ManagedCamera.h"
#include "framework/camera/Shake.h"
#include "framework/camera/Transition.h"
#include "framework/core/singletons/Singleton.h"

namespace BrisvaneTools::CameraManager {

// For the manager, whose own members are named ManagedCamera and Transition.
using ManagedCameraComponent = ManagedCamera;

class CameraManager : public Core::DesignPatterns::Singleton<CameraManager> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.CameraManager";
    using Callback = std::function<void()>;
    static constexpr float kNoMaxDuration = std::numeric_limits<float>::infinity();

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<TransitionAsset> defaultTransition;

    engine::Camera* Camera() const { return camera.Get(); }
    engine::CameraBrain* Brain() const { return brain.Get(); }
    TransitionAsset* DefaultTransition() const { return defaultTransition.Get(); }
    ManagedCameraComponent* CurrentManagedCamera() const { return m_currentManagedCamera.Get(); }
    // Registration order; entries of destroyed cameras read as absent.
    const std::vector<engine::Ref<ManagedCameraComponent>>& ManagedCamera() const { return m_managedCameras; }
    // The copy now playing (or the last one), or nullptr.
    TransitionAsset* CurrentTransition() const { return m_currentTransition.Get(); }

    // The last registered camera whose object has that name (error line and nullptr when none).
    ManagedCameraComponent* GetManagedCamera(const std::string& name) const;
    ManagedCameraComponent* GetManagedCamera(int index) const;
    void AddManagedCamera(ManagedCameraComponent& camera);
    void RemoveManagedCamera(ManagedCameraComponent& camera);

    // Plays a copy of `transition` from the current camera to `camera` (the asset itself is
    // never changed). Switching to the current camera does nothing, callback included.
    void Transition(ManagedCameraComponent* camera, const TransitionAsset& transition,
                    Callback callback = {});
    void Transition(ManagedCameraComponent* camera, float duration, Callback callback = {});
    void Transition(ManagedCameraComponent* camera, float duration, BlendStyle style, Callback callback = {});
    void Transition(ManagedCameraComponent* camera, float duration, const engine::AnimationCurve& curve,
                    Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, BlendStyle style,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration, BlendStyle style,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, const engine::AnimationCurve& curve,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration,
                           const engine::AnimationCurve& curve, Callback callback = {});
    // Distance from the manager to the camera's virtual camera over speed, at most
    // maxDuration; a speed of zero or less gives maxDuration.
    float DurationFromSpeed(const ManagedCameraComponent* camera, float speed, float maxDuration) const;
    void UpdateCurrentTransitionDuration(float duration, UpdateDurationTypes type);

    // Plays and returns a copy of the shake (owned by the shake list until it is done).
    Shake* ShakePlay(const Shake& shake);
    Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, engine::Vector3 moveExtent,
                     engine::Vector3 rotateExtent, float speed);
    Shake* ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise, engine::Vector3 moveExtent,
                     engine::Vector3 rotateExtent, float speed, float duration);
    void ShakeStopAll(bool immediate);
    // The shakes now playing, in start order (shared by every manager; destroyed copies skipped).
    static std::vector<Shake*> Shakes();

    // Once per frame after the brain: combines the playing shakes, newest first, into the
    // rendering camera's view; a finished shake is removed and the view given back.
    void ComposeShakes();

    // The editor's reset step: camera and brain from the same object. The creation step
    // runs it for whatever was not authored.
    void Reset();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static std::vector<engine::Ref<Shake>>& ShakeList();

    std::vector<engine::Ref<ManagedCameraComponent>> m_managedCameras;
    engine::Ref<ManagedCameraComponent> m_currentManagedCamera;
    engine::Ref<TransitionAsset> m_currentTransition;
    bool m_viewOverridden = false;
};

}  // namespace BrisvaneTools::CameraManager
