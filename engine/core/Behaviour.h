#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEventData;

using TimerHandle = std::uint64_t;

// The pointer callbacks, one bit each.
enum PointerEventMask : std::uint32_t {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,
    kPointerEnter = 1u << 4,
    kPointerExit = 1u << 5,
    kPointerAll = 0x3fu,
};

// A component with an enabled flag, per-frame callbacks and routines. All callbacks are
// empty by default and overrides need not call them (the per-frame ones cannot: see below).
class Behaviour : public Component {
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return m_enabled; }
    // Enabled and its object active in hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    // Start step: once, before the first OnUpdate.
    virtual void OnStart() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    // Pointer callbacks: a behaviour handles the ones its class overrides (see
    // HandledPointerEvents); the defaults do nothing.
    virtual void OnPointerDown(PointerEventData& e);
    virtual void OnPointerUp(PointerEventData& e);
    virtual void OnPointerClick(PointerEventData& e);
    virtual void OnPointerDrag(PointerEventData& e);
    virtual void OnPointerEnter(PointerEventData& e);
    virtual void OnPointerExit(PointerEventData& e);
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnRectSizeChanged() {}

    void CopyFrom(const Component& source) override;

    // The pointer callbacks this behaviour's class overrides. Known from the class itself
    // when it was added as AddComponent<T>; a behaviour added type-erased starts out
    // handling all of them and loses each one the first time its default body runs.
    std::uint32_t HandledPointerEvents() const { return m_pointerHandled; }

    // The pointer callbacks class T overrides, wherever between Behaviour and T that
    // happens. An override T declares non-public cannot be named from here and counts.
    template <class T>
    static constexpr std::uint32_t PointerOverridesOf() {
        static_assert(std::is_base_of_v<Behaviour, T>);
        using Default = void (Behaviour::*)(PointerEventData&);
        std::uint32_t m = kPointerNone;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerDown), Default>; })
            m |= kPointerDown;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerUp), Default>; })
            m |= kPointerUp;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerClick), Default>; })
            m |= kPointerClick;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerDrag), Default>; })
            m |= kPointerDrag;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerEnter), Default>; })
            m |= kPointerEnter;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPointerExit), Default>; })
            m |= kPointerExit;
        return m;
    }

    // Runs the routine's first step inside this call; it lives with this behaviour's object
    // (stopped when the object is deactivated or destroyed, not when this is disabled).
    // Refused (empty handle, one log line) while the object is inactive, and for a routine
    // made by calling a capturing lambda on the spot (its captures die with the statement).
    RoutineHandle StartRoutine(Routine routine);
    // The same for a callable that makes the routine (a lambda with captures): the routine
    // keeps the callable, so its captures live as long as the routine runs.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Routine> &&
             std::is_invocable_r_v<Routine, std::decay_t<F>&>) RoutineHandle StartRoutine(F&& make) {
        return StartRoutine(OwningRoutine(std::forward<F>(make)));
    }
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls `callback` after `delaySeconds` of game time (0: at the next chance, never inside
    // this call), then every `repeatSeconds` when that is > 0. Dropped when this behaviour is
    // destroyed; deactivation does not cancel it.
    TimerHandle CallLater(double delaySeconds, std::function<void()> callback, double repeatSeconds = 0.0);
    // The same in real time, unaffected by the time scale (a pause menu runs at scale 0).
    TimerHandle CallLaterRealtime(double delaySeconds, std::function<void()> callback,
                                  double repeatSeconds = 0.0);
    void CancelCallLater(TimerHandle handle);
    void CancelAllCallLater();
    bool IsCallLaterPending(TimerHandle handle) const;

private:
    friend class Runtime;
    friend class SceneObject;

    // The per-frame callbacks. Override them (at any access level); the runtime is their only
    // caller. The defaults tell the runtime that a class has no such step, so it stops
    // calling it: that keeps a frame of a thousand behaviours close to a plain loop.
    virtual void OnPhysicsStep();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnPreRender();

    enum Pass : unsigned { kAllPass = 0, kPhysicsPass, kUpdatePass, kLatePass, kPreRenderPass, kPassCount };
    static constexpr std::uint32_t kNotListed = 0xffffffffu;
    static constexpr std::uint32_t kPendingListing = 0xfffffffeu;

    TimerHandle StartTimer(double delaySeconds, std::function<void()> callback, double repeatSeconds,
                           bool realTime);
    void NotOverridden(Pass pass);
    void PointerNotOverridden(PointerEventMask event);
    // Called by AddComponent<T> with T's overrides, before the behaviour is attached.
    void SetPointerOverrides(std::uint32_t mask) {
        m_pointerHandled = mask;
        m_pointerKnown = true;
    }

    std::uint32_t m_listIndex[kPassCount] = {kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
    unsigned m_notOverridden = 0;  // bit per pass
    std::uint32_t m_pointerHandled = kPointerAll;
    bool m_pointerKnown = false;  // m_pointerHandled came from the class, not from calls
    bool m_enabled = true;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_hasRoutines = false;
    bool m_hasTimers = false;
    int m_listOrder = 0;
};

}  // namespace engine
