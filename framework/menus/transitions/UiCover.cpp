/*
 * Runs the timed close and open of a screen cover as one routine, whose handle in m_routine marks
 * a run in progress. Close, Open and CloseInstantly first switch the object on and stop the
 * previous run, and only then change the look. Run feeds curve values to the subclass through
 * ApplyProgress once a frame and reports the end.
 */
#include "framework/menus/transitions/UiCover.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/menus/transitions/TransitionRoutines.h"

namespace BrisvaneTools::Menus::Transitions {

void UiCover::Activate() {
    if (engine::SceneObject* object = GetSceneObject(); object && !object->IsActiveSelf())
        object->SetActive(true);
}

void UiCover::Stop() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = {};
}

bool UiCover::IsRunning() const {
    return m_routine && IsRoutineRunning(m_routine);
}

void UiCover::SetDurations(float closeDuration, float openDuration) {
    _closeDuration = closeDuration;
    _openDuration = openDuration;
}

void UiCover::SetBackgroundColor(engine::Color color) {
    if (engine::Image* background = _background.Get()) background->SetColor(color);
}

void UiCover::CloseInstantly() {
    Activate();
    Stop();
    ApplyProgress(1.0f);
}

void UiCover::Close(const engine::AnimationCurve& curve, Action onEnd) {
    Activate();
    Stop();
    m_routine = StartRoutine(Run(_closeDuration, curve, true, std::move(onEnd)));
}

void UiCover::Open(const engine::AnimationCurve& curve, Action onEnd) {
    // The transitioner switches the cover on first; a cover opened on its own needs it too.
    Activate();
    Stop();
    m_routine = StartRoutine(Run(_openDuration, curve, false, std::move(onEnd)));
}

engine::Routine UiCover::Run(float duration, engine::AnimationCurve curve, bool closing, Action onEnd) {
    const double t0 = engine::Time::RealTime();
    ApplyProgress(closing ? 0.0f : 1.0f);
    // With a duration of 0 or less the body is skipped, so nothing is divided by 0 and the cover
    // goes straight to its end look.
    for (double now = t0; now < t0 + duration; now = engine::Time::RealTime()) {
        const float f = Progress(curve, static_cast<float>((now - t0) / duration));
        // An open mirrors the curve: the value 0.25 gives progress 0.25 on a close and 0.75 on an
        // open.
        ApplyProgress(closing ? f : 1.0f - f);
        co_await engine::NextFrame();
    }
    ApplyProgress(closing ? 1.0f : 0.0f);
    // Cleared before the callback, so a handle found after it belongs to a run the callback
    // started.
    m_routine = {};
    if (onEnd) onEnd();
    // Unless the callback has started the cover again.
    if (!closing && !m_routine) {
        if (engine::SceneObject* object = GetSceneObject()) object->SetActive(false);
    }
}

}  // namespace BrisvaneTools::Menus::Transitions
