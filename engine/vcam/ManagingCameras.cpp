/*
 * Picks or mixes a managing camera's enabled children on each update and keeps the outcome as the
 * manager's own state. The child list is gathered afresh each time, then UpdateState runs on the
 * chosen child, or on all of them for a mix. With no child to show, the manager's own pose stands
 * in. The result goes into m_state without Place, so the manager's transform is not moved.
 */
#include "engine/vcam/ManagingCameras.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
CameraState ChildStateOr(VirtualCameraBase* child, float deltaTime, const CameraState& fallback) {
    return child ? child->UpdateState(deltaTime) : fallback;
}
}  // namespace

// ---- ClearShotCamera --------------------------------------------------------

VirtualCameraBase* ClearShotCamera::LiveChild() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* child : ChildCameras()) {
        // The strict comparison keeps the earlier child on a tie: priorities 10, 20, 20 give the
        // second child.
        if (!best || child->GetPriority() > best->GetPriority()) best = child;
    }
    return best;
}

CameraState ClearShotCamera::UpdateState(float deltaTime) {
    // Only the live child is updated here, so a damped child picked again later resumes from its
    // last state.
    m_state = ChildStateOr(LiveChild(), deltaTime, PoseOfTransform());
    m_hasState = true;
    return m_state;
}

// ---- BlendListCamera --------------------------------------------------------

void BlendListCamera::OnEnable() {
    VirtualCameraBase::OnEnable();
    m_elapsed = 0.0f;
}

VirtualCameraBase* BlendListCamera::LiveChild() const {
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    if (children.empty()) return nullptr;
    // With no hold time the list is already at its end; returning here also avoids a division by
    // zero.
    if (m_holdTime <= 0.0f) return children.back();
    auto step = static_cast<std::size_t>(m_elapsed / m_holdTime);
    // With three children held 2 seconds each, 7 seconds give step 3: looping wraps it to the
    // first child, otherwise it is capped at the third.
    step = m_loop ? step % children.size() : std::min(step, children.size() - 1);
    return children[step];
}

CameraState BlendListCamera::UpdateState(float deltaTime) {
    m_elapsed += deltaTime > 0.0f ? deltaTime : 0.0f;
    m_state = ChildStateOr(LiveChild(), deltaTime, PoseOfTransform());
    m_hasState = true;
    return m_state;
}

// ---- MixingCamera -----------------------------------------------------------

float MixingCamera::GetWeight(std::size_t childIndex) const {
    return childIndex < m_weights.size() ? m_weights[childIndex] : 1.0f;
}

void MixingCamera::SetWeight(std::size_t childIndex, float weight) {
    // Positions skipped over are filled with 1, the value GetWeight reports for a position never
    // set.
    if (m_weights.size() <= childIndex) m_weights.resize(childIndex + 1, 1.0f);
    m_weights[childIndex] = weight > 0.0f ? weight : 0.0f;
}

CameraState MixingCamera::UpdateState(float deltaTime) {
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    CameraState mixed = PoseOfTransform();
    float total = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Updated before its weight is tested, so a child at weight 0 still follows its targets
        // and is current when its weight rises.
        const CameraState s = children[i]->UpdateState(deltaTime);
        const float w = GetWeight(i);
        if (w <= 0.0f) continue;
        // Running weighted mean: each child pulls the mix by its share so far.
        total += w;
        // Weights 1, 1, 2 give pulls of 1, 1/2 and 2/4, leaving shares of 1/4, 1/4 and 1/2. The
        // first child that counts replaces the starting pose outright, so the manager's own pose
        // shows only when no child has weight.
        mixed = total == w ? s : CameraState::Lerp(mixed, s, w / total);
    }
    m_state = mixed;
    m_hasState = true;
    return m_state;
}

// ---- StateDrivenCamera ------------------------------------------------------

void StateDrivenCamera::MapState(std::string state, std::string childName) {
    for (auto& entry : m_map) {
        // A state has at most one entry; mapping it again replaces the child name.
        if (entry.first == state) {
            entry.second = std::move(childName);
            return;
        }
    }
    m_map.emplace_back(std::move(state), std::move(childName));
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    if (children.empty()) return nullptr;
    for (const auto& [state, childName] : m_map) {
        if (state != m_stateName) continue;
        for (VirtualCameraBase* child : children) {
            if (child->GetSceneObject() && child->GetSceneObject()->GetName() == childName) return child;
        }
    }
    // Reached when the state is unmapped or its named child is absent or disabled.
    return children.front();
}

CameraState StateDrivenCamera::UpdateState(float deltaTime) {
    m_state = ChildStateOr(LiveChild(), deltaTime, PoseOfTransform());
    m_hasState = true;
    return m_state;
}

}  // namespace engine
