/*
 * Switches between managed cameras and applies camera shakes to the rendering camera's view. The
 * Transition and TransitionBySpeed forms all end in the first Transition, which plays a clone and
 * records it with the new current camera; the speed forms first turn a distance into a duration.
 * ShakePlay only adds a copy to a list shared by all managers, and ComposeShakes later applies the
 * copies and retires them. OnCreate attaches the ShakeComposer to the runtime, if there is one.
 */
#include "framework/camera/CameraManager.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/camera/ShakeComposer.h"

namespace BrisvaneTools::CameraManager {

ManagedCameraComponent* CameraManager::GetManagedCamera(const std::string& name) const {
    for (auto it = m_managedCameras.rbegin(); it != m_managedCameras.rend(); ++it) {
        ManagedCameraComponent* c = it->Get();
        // Destroyed cameras stay in the list as empty references until they are removed, so the
        // entry is tested before its name is read.
        if (c && c->GetSceneObject() && c->GetSceneObject()->GetName() == name) return c;
    }
    engine::LogError("Unable to find camera " + name + "!");
    return nullptr;
}

// The index counts destroyed entries too; one of those returns nullptr without an error line,
// unlike an index out of range.
ManagedCameraComponent* CameraManager::GetManagedCamera(int index) const {
    if (index >= 0 && index < static_cast<int>(m_managedCameras.size())) return m_managedCameras[index].Get();
    engine::LogError("Unable to find camera at index {0}!", index);
    return nullptr;
}

void CameraManager::AddManagedCamera(ManagedCameraComponent& camera) {
    m_managedCameras.emplace_back(camera);
}

void CameraManager::RemoveManagedCamera(ManagedCameraComponent& camera) {
    const engine::Ref<ManagedCameraComponent> ref(camera);
    auto it = std::find(m_managedCameras.begin(), m_managedCameras.end(), ref);
    // Takes out one entry only, so a camera added twice stays registered once; an unknown camera
    // changes nothing.
    if (it != m_managedCameras.end()) m_managedCameras.erase(it);
}

void CameraManager::Transition(ManagedCameraComponent* camera, const TransitionAsset& transition,
                               Callback callback) {
    // Read before the current camera is overwritten below, since Play needs the outgoing camera as
    // well.
    ManagedCameraComponent* out = m_currentManagedCamera.Get();
    if (camera == out) return;
    // The manager holds one copy at a time, so the earlier one is stopped and destroyed before its
    // reference is replaced.
    if (TransitionAsset* previous = m_currentTransition.Get()) {
        previous->Kill(false);
        engine::Destroy(*previous);
    }
    auto* copy = engine::Assets::Clone(transition);
    // A failed clone leaves the current camera as it was and does not run the callback.
    if (!copy) return;
    m_currentTransition = copy;
    // Current before Play: a callback that runs at once may already ask for the next camera.
    m_currentManagedCamera = camera;
    copy->Play(out, camera, std::move(callback));
}

void CameraManager::Transition(ManagedCameraComponent* camera, float duration, Callback callback) {
    Transition(camera, duration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::Transition(ManagedCameraComponent* camera, float duration, BlendStyle style,
                               Callback callback) {
    Transition(camera, *TransitionAsset::Create(duration, style), std::move(callback));
}

void CameraManager::Transition(ManagedCameraComponent* camera, float duration,
                               const engine::AnimationCurve& curve, Callback callback) {
    Transition(camera, *TransitionAsset::Create(duration, curve), std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed, Callback callback) {
    // With an infinite cap, a positive speed gives plain distance / speed.
    TransitionBySpeed(camera, speed, kNoMaxDuration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration,
                                      Callback callback) {
    TransitionBySpeed(camera, speed, maxDuration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed, BlendStyle style,
                                      Callback callback) {
    TransitionBySpeed(camera, speed, kNoMaxDuration, style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration,
                                      BlendStyle style, Callback callback) {
    Transition(camera, DurationFromSpeed(camera, speed, maxDuration), style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed,
                                      const engine::AnimationCurve& curve, Callback callback) {
    TransitionBySpeed(camera, speed, kNoMaxDuration, curve, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraComponent* camera, float speed, float maxDuration,
                                      const engine::AnimationCurve& curve, Callback callback) {
    Transition(camera, DurationFromSpeed(camera, speed, maxDuration), curve, std::move(callback));
}

// The distance starts at the manager's own transform, which is where the rendering camera is now,
// not at the outgoing managed camera. For example, 12 units at speed 4 take 3 seconds, or 2 with a
// maxDuration of 2. A missing virtual camera or transform gives 0.
float CameraManager::DurationFromSpeed(const ManagedCameraComponent* camera, float speed,
                                       float maxDuration) const {
    if (speed <= 0.0f) return maxDuration;
    const engine::VirtualCameraBase* target = camera ? camera->VirtualCameraBase() : nullptr;
    const engine::Transform* own = GetTransform();
    if (!target || !target->GetTransform() || !own) return 0.0f;
    const float distance =
        engine::Vector3::Distance(target->GetTransform()->GetPosition(), own->GetPosition());
    return std::min(distance / speed, maxDuration);
}

void CameraManager::UpdateCurrentTransitionDuration(float duration, UpdateDurationTypes type) {
    // Does nothing when no transition copy is alive.
    if (TransitionAsset* current = m_currentTransition.Get()) current->UpdateDuration(duration, type);
}

std::vector<engine::Ref<Shake>>& CameraManager::ShakeList() {
    // Built on the first call, so it does not depend on the order of static initialization.
    static std::vector<engine::Ref<Shake>> shakes;
    return shakes;
}

// Returns a separate vector, so a caller can loop over it while the shared list changes.
std::vector<Shake*> CameraManager::Shakes() {
    std::vector<Shake*> out;
    for (const auto& ref : ShakeList())
        if (Shake* s = ref.Get()) out.push_back(s);
    return out;
}

Shake* CameraManager::ShakePlay(const Shake& shake) {
    Shake* copy = engine::Assets::Clone(shake);
    if (!copy) return nullptr;
    // Initialized before it joins the list, so ComposeShakes never meets a copy that is not set
    // up.
    copy->Initialize();
    ShakeList().emplace_back(*copy);
    return copy;
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                engine::Vector3 moveExtent, engine::Vector3 rotateExtent, float speed) {
    return ShakePlay(*Shake::Create(smooth, noise, moveExtent, rotateExtent, speed));
}

Shake* CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                engine::Vector3 moveExtent, engine::Vector3 rotateExtent, float speed,
                                float duration) {
    return ShakePlay(*Shake::Create(smooth, noise, moveExtent, rotateExtent, speed, duration));
}

// Only tells each shake to stop; ComposeShakes removes and destroys it once IsDone is true.
void CameraManager::ShakeStopAll(bool immediate) {
    for (Shake* s : Shakes()) s->Stop(immediate);
}

void CameraManager::ComposeShakes() {
    auto& shakes = ShakeList();
    engine::Matrix4x4 m;
    // Newest first. A finished copy still counts this frame; a copy destroyed elsewhere
    // is simply dropped.
    for (std::size_t i = shakes.size(); i-- > 0;) {
        Shake* shake = shakes[i].Get();
        if (!shake || shake->IsDestroyPending()) {
            // Running from the back keeps the indices still to be visited valid after an erase.
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m = m * shake->ComputeMatrix();
        if (shake->IsDone()) {
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Destroy(*shake);
        }
    }
    // Flips z between the transform's local space and the view space. With an older shake A and a
    // newer B the view becomes B * A * flip * world-to-local, so a point is flipped first, then
    // moved by A, then by B.
    m = m * engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
    engine::Camera* view = Camera();
    // Tested after the loop: when the last shake finishes in this pass the list is already empty,
    // so the matrix just built is dropped and the view is given back in the same frame.
    if (shakes.empty() || !view || !GetTransform()) {
        // The last shake is over: the view follows the camera's transform again.
        if (m_viewOverridden && view) view->ResetWorldToCameraMatrix();
        m_viewOverridden = false;
        return;
    }
    view->SetWorldToCameraMatrix(m * GetTransform()->WorldToLocalMatrix());
    m_viewOverridden = true;
}

// Overwrites both references, even authored ones, whereas OnCreate fills only the empty ones.
void CameraManager::Reset() {
    camera = GetComponent<engine::Camera>();
    brain = GetComponent<engine::CameraBrain>();
}

void CameraManager::OnCreate() {
    Singleton::OnCreate();
    if (!camera) camera = GetComponent<engine::Camera>();
    if (!brain) brain = GetComponent<engine::CameraBrain>();
    if (engine::Runtime* runtime = engine::Runtime::Current()) ShakeComposer::AttachTo(*runtime);
}

void CameraManager::OnDestroy() {
    // Only this manager's transition copy is destroyed; the shakes stay, as their list is shared.
    if (TransitionAsset* current = m_currentTransition.Get()) {
        current->Kill(false);
        engine::Destroy(*current);
    }
    Singleton::OnDestroy();
}

}  // namespace BrisvaneTools::CameraManager
