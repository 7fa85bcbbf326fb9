/*
 * Switches a managed camera on and off and turns its transition requests into calls on the camera
 * manager. Creation fills the virtual camera reference, registers with the manager, settles the
 * activation state and the idle priority, and only then may ask for a transition; destruction
 * takes the camera off the manager again. The Transition and TransitionBySpeed overloads pass this
 * camera as the target and move the callback along. When CameraManager::Instance() gives no
 * manager they do nothing, and the callback does not run.
 */
#include "framework/camera/ManagedCamera.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "framework/camera/CameraManager.h"

namespace BrisvaneTools::CameraManager {

// The hook runs before the object is set active, and both are skipped when the flag is already
// set, so repeated calls have no effect; force gets past that.
void ManagedCamera::Activate(bool force) {
    if (!activate || force) {
        OnActivate();
        if (engine::SceneObject* object = GetSceneObject()) object->SetActive(true);
    }
    activate = true;
}

void ManagedCamera::Deactivate() {
    if (activate) {
        OnDeactivate();
        // With stayActivate the hook still runs and the flag still drops; only the scene object is
        // left active.
        if (engine::SceneObject* object = GetSceneObject(); object && !stayActivate) object->SetActive(false);
    }
    activate = false;
}

void ManagedCamera::Transition(Callback callback) {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) return;
    const TransitionAsset* transition =
        DefaultTransition() ? DefaultTransition() : manager->DefaultTransition();
    if (!transition) {
        engine::LogError(
            "Camera " + GetSceneObject()->GetName() +
            " has no transition and the camera manager no default one: it is made current at once!");
        // A cut of zero length still goes through the manager, so the callback travels with it.
        manager->Transition(this, 0.0f, BlendStyle::Cut, std::move(callback));
        return;
    }
    manager->Transition(this, *transition, std::move(callback));
}

void ManagedCamera::Transition(const TransitionAsset& transition, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, transition, std::move(callback));
}

void ManagedCamera::Transition(float duration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, duration, std::move(callback));
}

void ManagedCamera::Transition(float duration, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, duration, style, std::move(callback));
}

void ManagedCamera::Transition(float duration, const engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->Transition(this, duration, curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, style, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(float speed, const engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, curve, std::move(callback));
}

void ManagedCamera::TransitionBySpeed(ManagedCamera*, float speed, float maxDuration,
                                      const engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance())
        manager->TransitionBySpeed(this, speed, maxDuration, curve, std::move(callback));
}

void ManagedCamera::Reset() {
    virtualCameraBase = GetComponent<engine::VirtualCameraBase>();
}

void ManagedCamera::OnCreate() {
    if (!virtualCameraBase) Reset();
    if (CameraManager* manager = CameraManager::Instance()) manager->AddManagedCamera(*this);
    if (stayActivate) {
        // The flag is true by default, so a plain Activate(false) would skip the hook and the
        // object; force makes them run.
        Activate(true);
    } else {
        // Takes effect on a fresh camera because activate defaults to true: the hook runs and the
        // object goes inactive.
        Deactivate();
    }
    // Done before the transition below, since Transition::Play gives the incoming camera priority
    // 1 and a later -1 could undo it.
    if (engine::VirtualCameraBase* v = VirtualCameraBase()) v->SetPriority(-1);
    if (setCurrentOnCreation) Transition();
}

void ManagedCamera::OnDestroy() {
    if (CameraManager* manager = CameraManager::Registered()) manager->RemoveManagedCamera(*this);
}

}  // namespace BrisvaneTools::CameraManager
