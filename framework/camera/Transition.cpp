/*
 * Plays one camera blend and reports its end. Play hands the blend to the brain, swaps activation
 * and priorities, and starts EndRoutine on the manager, which updates the progression frame by
 * frame and then runs the callback. Kill stops that routine early, while UpdateDuration works on
 * the brain's active blend. The progression reaches 1 before the callback runs, which is how Kill
 * knows there is nothing left to stop.
 */
#include "framework/camera/Transition.h"

#include <utility>

#include "engine/log/GameCode.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/ManagedCamera.h"

namespace BrisvaneTools::CameraManager {

std::unique_ptr<Transition> Transition::Create(float duration, BlendStyle style) {
    auto made = std::make_unique<Transition>();
    made->duration = duration;
    made->style = style;
    return made;
}

std::unique_ptr<Transition> Transition::Create(float duration, const engine::AnimationCurve& curve) {
    auto made = Create(duration, BlendStyle::Custom);
    made->curve = curve;
    return made;
}

void Transition::Play(ManagedCamera* out, ManagedCamera* in, std::function<void()> callback) {
    m_out = out;
    m_in = in;
    m_callback = std::move(callback);
    CameraManager* manager = CameraManager::Instance();
    if (engine::CameraBrain* brain = manager ? manager->Brain() : nullptr) {
        // Set before the priorities change, so the brain already has this style and duration when
        // it picks the new camera.
        brain->SetDefaultBlend(engine::BlendDefinition{style, duration, curve});
    }
    if (out) {
        out->Deactivate();
        if (engine::VirtualCameraBase* v = out->VirtualCameraBase()) v->SetPriority(-1);
    }
    if (in) {
        in->Activate(false);
        if (engine::VirtualCameraBase* v = in->VirtualCameraBase()) v->SetPriority(1);
    }
    if (out && in && manager) {
        m_endRoutine = manager->StartRoutine(EndRoutine(engine::Ref<Transition>(*this), duration));
        return;
    }
    // Reached without a manager too, as there is then nothing to run the wait; the callback runs
    // within this call.
    m_progression = 1.0f;
    RunCallback(m_callback);
}

void Transition::RunCallback(std::function<void()> callback) {
    // A copy: the callback may start the next transition, which destroys this one.
    if (callback) engine::CallGameCode("camera transition callback", callback);
}

engine::Routine Transition::EndRoutine(engine::Ref<Transition> self, float duration) {
    const double start = engine::Time::RealTime();
    for (;;) {
        // Looked up anew after each wait, because the transition may have been destroyed
        // meanwhile; the routine then ends without the callback.
        Transition* transition = self.Get();
        if (!transition) co_return;
        const double elapsed = engine::Time::RealTime() - start;
        // A duration of 0 fails this test on the first pass, so the division below never sees it.
        if (elapsed < duration) {
            transition->m_progression = static_cast<float>(elapsed / duration);
            co_await engine::NextFrame();
            continue;
        }
        transition->m_progression = 1.0f;
        // Cleared before the callback, which may destroy the transition; nothing of it is touched
        // afterwards.
        transition->m_endRoutine = {};
        RunCallback(transition->m_callback);
        co_return;
    }
}

void Transition::Kill(bool callback) {
    if (m_progression >= 1.0f) return;
    if (m_endRoutine) {
        if (CameraManager* manager = CameraManager::Registered()) manager->StopRoutine(m_endRoutine);
        m_endRoutine = {};
    }
    if (callback) RunCallback(m_callback);
}

void Transition::UpdateDuration(float newDuration, UpdateDurationTypes type) {
    CameraManager* manager = CameraManager::Registered();
    engine::CameraBrain* brain = manager ? manager->Brain() : nullptr;
    engine::CameraBlend* blend = brain ? brain->ActiveBlend() : nullptr;
    if (!blend || blend->IsComplete()) return;
    const float spent = blend->timeSpent;
    const float total = blend->duration;
    const float remaining = total - spent;
    if (type == UpdateDurationTypes::Longer && newDuration < remaining) return;
    if (type == UpdateDurationTypes::Shorter && newDuration > remaining) return;
    // Scales the time spent with the length: 0.5 of 2 seconds becomes 0.25 when the new duration
    // is 1.
    blend->timeSpent = spent / total * newDuration;
    blend->duration = newDuration;
}

}  // namespace BrisvaneTools::CameraManager
