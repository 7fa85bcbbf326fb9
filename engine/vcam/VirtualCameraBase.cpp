/*
 * Keeps the list of enabled virtual cameras and the state, pose and hierarchy helpers that the
 * camera kinds build on. Enabling a camera appends it to one shared list with a new serial, and
 * disabling or destroying it takes it out. An override of OnEnable, OnDisable or OnDestroy must
 * call the base version to keep that list right. Nothing here locks the list or the serial
 * counter.
 */
#include "engine/vcam/VirtualCameraBase.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<Ref<VirtualCameraBase>>& Registry() {
    // A local static is built on first use, so the list exists whatever the order in which other
    // statics are initialised.
    static std::vector<Ref<VirtualCameraBase>> cameras;
    return cameras;
}
std::uint64_t g_activations = 0;

void Unlist(VirtualCameraBase& camera) {
    auto& all = Registry();
    const Ref<VirtualCameraBase> ref(camera);
    // Entries whose camera is gone are swept out in the same pass.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Ref<VirtualCameraBase>& r) { return r == ref || !r; }),
              all.end());
}
}  // namespace

void VirtualCameraBase::SetFieldOfView(float degrees) {
    // Keeps the angle strictly between 0 and 180 degrees, where a perspective view is defined.
    m_fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

CameraState VirtualCameraBase::PoseOfTransform() const {
    CameraState s;
    if (const Transform* t = GetTransform()) {
        s.position = t->GetPosition();
        s.rotation = t->GetRotation();
    }
    s.fieldOfView = m_fieldOfView;
    return s;
}

void VirtualCameraBase::Place(const CameraState& state) {
    m_state = state;
    m_hasState = true;
    // Since the transform is moved too, the next PoseOfTransform starts from this pose unless
    // something else moves the object.
    if (Transform* t = GetTransform()) t->SetPositionAndRotation(state.position, state.rotation);
}

CameraState VirtualCameraBase::UpdateState(float deltaTime) {
    (void)deltaTime;
    m_state = PoseOfTransform();
    m_hasState = true;
    return m_state;
}

CameraState VirtualCameraBase::GetState() const {
    return m_hasState ? m_state : PoseOfTransform();
}

VirtualCameraBase* VirtualCameraBase::ParentCamera() const {
    const Transform* t = GetTransform();
    // Climbs through all ancestors and does not test whether the camera found is enabled, so a
    // disabled parent still counts. ChildCameras differs: it looks at direct children only and
    // skips disabled ones.
    for (Transform* p = t ? t->GetParent() : nullptr; p; p = p->GetParent()) {
        SceneObject* o = p->GetSceneObject();
        if (auto* camera = o ? o->GetComponent<VirtualCameraBase>() : nullptr) return camera;
    }
    return nullptr;
}

std::vector<VirtualCameraBase*> VirtualCameraBase::ChildCameras() const {
    std::vector<VirtualCameraBase*> result;
    const Transform* t = GetTransform();
    if (!t) return result;
    for (Transform* child : t->GetChildren()) {
        SceneObject* o = child->GetSceneObject();
        auto* camera = o ? o->GetComponent<VirtualCameraBase>() : nullptr;
        if (camera && camera->IsActiveAndEnabled()) result.push_back(camera);
    }
    return result;
}

const std::vector<Ref<VirtualCameraBase>>& VirtualCameraBase::Enabled() {
    // This is the live list, so enabling or disabling a camera while iterating over it invalidates
    // the iteration.
    return Registry();
}

void VirtualCameraBase::OnEnable() {
    // Removing first prevents a duplicate and moves a camera enabled again to the end.
    Unlist(*this);
    Registry().push_back(Ref<VirtualCameraBase>(*this));
    // Incremented before use, so the first camera gets 1 and 0 means never enabled.
    m_activationSerial = ++g_activations;
}

void VirtualCameraBase::OnDisable() {
    Unlist(*this);
}

void VirtualCameraBase::OnDestroy() {
    Unlist(*this);
}

void VirtualCameraBase::CopyFrom(const Component& source) {
    // The activation serial and the last state belong to each instance and are not copied.
    Behaviour::CopyFrom(source);
    if (const auto* other = dynamic_cast<const VirtualCameraBase*>(&source)) {
        m_priority = other->m_priority;
        m_lookAt = other->m_lookAt;
        m_follow = other->m_follow;
        m_fieldOfView = other->m_fieldOfView;
    }
}

}  // namespace engine
