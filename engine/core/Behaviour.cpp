/*
 * Gives behaviours their enabled switch, routines and timers, and works out which callbacks a
 * class leaves at their defaults. A default per-frame body reports its pass, and the runtime is
 * told to unlist the behaviour from it; a default pointer body clears its bit in the handled mask.
 * Routines and timers are kept by the current Runtime under this behaviour's handle, so starting
 * one without a Runtime logs an error and returns an empty result. Stopping or querying then does
 * nothing or answers false.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

void Behaviour::OnPhysicsStep() {
    NotOverridden(kPhysicsPass);
}
void Behaviour::OnUpdate() {
    NotOverridden(kUpdatePass);
}
void Behaviour::OnLateUpdate() {
    NotOverridden(kLatePass);
}
void Behaviour::OnPreRender() {
    NotOverridden(kPreRenderPass);
}

void Behaviour::NotOverridden(Pass pass) {
    // The bit is the pass number, so kUpdatePass (2) sets the value 4.
    m_notOverridden |= 1u << pass;
    if (Runtime* r = Runtime::Current()) r->UnlistPass(*this, pass);
}

// Until a behaviour's class is known, each default body it reaches shows that event is not
// handled. Once known, the bodies say nothing: an override may call them.
void Behaviour::PointerNotOverridden(PointerEventMask event) {
    // From kPointerAll (0x3f), a first default OnPointerClick clears 0x4 and leaves 0x3b.
    if (!m_pointerKnown) m_pointerHandled &= ~static_cast<std::uint32_t>(event);
}

void Behaviour::OnPointerDown(PointerEventData&) {
    PointerNotOverridden(kPointerDown);
}
void Behaviour::OnPointerUp(PointerEventData&) {
    PointerNotOverridden(kPointerUp);
}
void Behaviour::OnPointerClick(PointerEventData&) {
    PointerNotOverridden(kPointerClick);
}
void Behaviour::OnPointerDrag(PointerEventData&) {
    PointerNotOverridden(kPointerDrag);
}
void Behaviour::OnPointerEnter(PointerEventData&) {
    PointerNotOverridden(kPointerEnter);
}
void Behaviour::OnPointerExit(PointerEventData&) {
    PointerNotOverridden(kPointerExit);
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not move the epoch, or caches that compare it would redo
    // their work for nothing.
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    ChangeEpoch::Changed();
    // Before the creation step has run, only the flag and the epoch change.
    if (Runtime* r = Runtime::Current(); r && m_createRan) r->Reconcile(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_enabled && GetSceneObject() && GetSceneObject()->IsActiveInHierarchy();
}

void Behaviour::CopyFrom(const Component& source) {
    // The flag is written directly, without SetEnabled's epoch change or Reconcile. A source that
    // is no Behaviour leaves it as it is.
    if (auto* b = dynamic_cast<const Behaviour*>(&source)) m_enabled = b->m_enabled;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Runtime* r = Runtime::Current();
    if (!r) {
        LogError("StartRoutine needs a running Runtime");
        return {};
    }
    SceneObject* object = GetSceneObject();
    if (!object || !object->IsActiveInHierarchy() || IsDestroyed()) {
        LogWarning("Routine not started on \"{}\": its object is inactive or destroyed", GetName());
        return {};
    }
    // Set before Start because the routine's first step runs inside that call and may itself call
    // StopAllRoutines, which returns at once without the flag.
    m_hasRoutines = true;
    // The owner is named by key, not by pointer. The key holds the slot's generation as well as
    // its index, so a later object in the same slot has a different key.
    return r->GetRoutines().Start(std::move(routine), GetHandle().Key(), &typeid(*this));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Runtime* r = Runtime::Current()) r->GetRoutines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    // The flag means a routine was started since the last StopAllRoutines, not that one still
    // runs. It spares other behaviours the search by owner.
    if (!m_hasRoutines) return;
    if (Runtime* r = Runtime::Current()) r->GetRoutines().StopAllOwnedBy(GetHandle().Key());
    m_hasRoutines = false;
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    Runtime* r = Runtime::Current();
    return r && r->GetRoutines().IsRunning(handle);
}

TimerHandle Behaviour::CallLater(double delaySeconds, std::function<void()> callback, double repeatSeconds) {
    return StartTimer(delaySeconds, std::move(callback), repeatSeconds, false);
}

TimerHandle Behaviour::CallLaterRealtime(double delaySeconds, std::function<void()> callback,
                                         double repeatSeconds) {
    return StartTimer(delaySeconds, std::move(callback), repeatSeconds, true);
}

TimerHandle Behaviour::StartTimer(double delaySeconds, std::function<void()> callback, double repeatSeconds,
                                  bool realTime) {
    Runtime* r = Runtime::Current();
    if (!r) {
        LogError("CallLater needs a running Runtime");
        // 0 is the handle returned when no timer was made.
        return 0;
    }
    m_hasTimers = true;
    return r->CallLater(GetHandle(), delaySeconds, std::move(callback), repeatSeconds, realTime);
}

void Behaviour::CancelCallLater(TimerHandle handle) {
    if (Runtime* r = Runtime::Current()) r->CancelCallLater(handle);
}

void Behaviour::CancelAllCallLater() {
    if (!m_hasTimers) return;
    if (Runtime* r = Runtime::Current()) r->CancelCallLaterOwnedBy(GetHandle());
    m_hasTimers = false;
}

bool Behaviour::IsCallLaterPending(TimerHandle handle) const {
    Runtime* r = Runtime::Current();
    return r && r->IsCallLaterPending(handle);
}

}  // namespace engine
