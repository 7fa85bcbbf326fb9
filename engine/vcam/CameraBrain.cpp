/*
 * Drives the rendering camera from the virtual camera that wins on priority, blending when the
 * winner changes. After late update, CameraBrainSystem calls ManualUpdate on each active brain
 * with unscaled time; that picks the winner, advances any blend and passes the result to Write.
 * Write keeps it as the start of a later blend, applies it and calls the listeners.
 */
#include "engine/vcam/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

namespace {
std::vector<Ref<CameraBrain>>& Brains() {
    static std::vector<Ref<CameraBrain>> brains;
    return brains;
}
}  // namespace

// Half a second into a two-second blend, the definition gets 0.25.
float CameraBlend::Weight() const {
    if (duration <= 0.0f) return 1.0f;
    return definition.Weight(timeSpent / duration);
}

// Skips cameras that have a parent. On equal priority the later activation wins: of two cameras at
// 10 with serials 3 and 7, the second is chosen. Returns null when none qualifies.
VirtualCameraBase* CameraBrain::ChooseCamera() {
    VirtualCameraBase* best = nullptr;
    for (const Ref<VirtualCameraBase>& ref : VirtualCameraBase::Enabled()) {
        VirtualCameraBase* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled() || camera->ParentCamera()) continue;
        if (!best || camera->GetPriority() > best->GetPriority() ||
            (camera->GetPriority() == best->GetPriority() &&
             camera->ActivationSerial() > best->ActivationSerial())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCameraBase* best = ChooseCamera();
    VirtualCameraBase* current = m_active.Get();
    bool blendBegan = false;
    if (best != current) {
        if (best && m_hasOutput && !m_defaultBlend.IsCut()) {
            // Blend from the picture on screen now; from a live camera only when no
            // blend is under way (a blend interrupted is frozen where it stood).
            CameraBlend blend;
            blend.fromState = m_output;
            blend.fromIsLive = current && !IsBlending();
            if (blend.fromIsLive) blend.from = current;
            blend.to = best;
            blend.definition = m_defaultBlend;
            blend.duration = m_defaultBlend.duration;
            m_blend = std::move(blend);
            blendBegan = true;
        } else {
            // Also reached when no camera is left or nothing has been written yet.
            m_blend.reset();  // a cut ends any blend in progress
        }
        m_active = best;
    }
    // Without a camera the last picture stays and no listener runs; m_output remains, so the next
    // camera can blend from it.
    if (!best) return;
    const CameraState target = best->UpdateState(deltaTime);
    CameraState out = target;
    if (m_blend && !m_blend->IsComplete()) {
        // The frame that begins a blend adds no time, so it is drawn at normalised time 0. A
        // negative delta counts as zero.
        if (!blendBegan) m_blend->timeSpent += deltaTime > 0.0f ? deltaTime : 0.0f;
        if (!m_blend->IsComplete()) {
            CameraState from = m_blend->fromState;
            // A frozen blend, or one whose source is gone, uses fromState. A disabled source is
            // read but not updated.
            if (VirtualCameraBase* source = m_blend->fromIsLive ? m_blend->from.Get() : nullptr) {
                from = source->IsActiveAndEnabled() ? source->UpdateState(deltaTime) : source->GetState();
            }
            out = CameraState::Lerp(from, target, m_blend->Weight());
        }
    }
    Write(out);
}

void CameraBrain::Write(const CameraState& state) {
    m_output = state;
    m_hasOutput = true;
    if (Transform* t = GetTransform()) t->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
    if (m_listeners.empty()) return;
    // Listeners may add or remove listeners: call those present now, by id.
    std::vector<int> ids;
    ids.reserve(m_listeners.size());
    for (const auto& entry : m_listeners) ids.push_back(entry.first);
    for (int id : ids) {
        // Searched anew for each id, as an earlier listener may have removed this one or shifted
        // the entries.
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [id](const auto& e) { return e.first == id; });
        if (it == m_listeners.end()) continue;
        auto listener = it->second;  // a copy: it may remove itself while running
        CallGameCode("CameraBrain updated listener", [&] { listener(*this); });
    }
}

int CameraBrain::AddUpdatedListener(std::function<void(CameraBrain&)> listener) {
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void CameraBrain::RemoveUpdatedListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void CameraBrain::OnEnable() {
    auto& all = Brains();
    const Ref<CameraBrain> self(*this);
    // Disabling does not take a brain off the list, so enabling it again must not add a second
    // entry, which would update it twice a frame.
    if (std::find(all.begin(), all.end(), self) == all.end()) all.push_back(self);
    if (Runtime* runtime = Runtime::Current()) {
        if (!runtime->GetSystem<CameraBrainSystem>()) runtime->AddSystem<CameraBrainSystem>();
    }
}

void CameraBrain::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    // Of the brain's own members only the default blend is taken, not the listeners or a running
    // blend.
    if (const auto* other = dynamic_cast<const CameraBrain*>(&source)) m_defaultBlend = other->m_defaultBlend;
}

void CameraBrainSystem::OnAfterLateUpdate() {
    auto& all = Brains();
    // Empty refs are dropped before the loop, so indices stay steady during it.
    std::erase_if(all, [](const Ref<CameraBrain>& r) { return !r; });
    const float dt = Time::UnscaledDeltaTime();
    // Index loop: a brain's work may enable another brain.
    for (std::size_t i = 0; i < all.size(); ++i) {
        CameraBrain* brain = all[i].Get();
        if (brain && brain->IsActiveAndEnabled()) brain->ManualUpdate(dt);
    }
}

}  // namespace engine
