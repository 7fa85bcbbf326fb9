#pragma once

// What a routine can wait for. Each is used with co_await inside a Routine:
//   co_await NextFrame();             after the next frame's per-frame step
//   co_await WaitSeconds(1.5f);       game seconds (follows the time scale; frozen at scale 0)
//   co_await WaitRealSeconds(0.5f);   real seconds
//   co_await EndOfFrame();            at the end of this frame, after rendering
//   co_await NextPhysicsStep();       after the next physics step
//   co_await WaitUntil([&]{...});     checked once per frame after the per-frame step
//   co_await WaitWhile([&]{...});
//   co_await WaitFor(handle);         until another started routine ends

#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

enum class WaitKind : unsigned char {
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    PhysicsStep,
    Until,
    While,
    Routine,
};

struct WaitAwaiter {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    RoutineHandle other;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0.0) {
    WaitAwaiter w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
}
inline WaitAwaiter NextFrame() { return MakeWait(WaitKind::NextFrame); }
inline WaitAwaiter WaitSeconds(double seconds) { return MakeWait(WaitKind::GameSeconds, seconds); }
inline WaitAwaiter WaitRealSeconds(double seconds) { return MakeWait(WaitKind::RealSeconds, seconds); }
inline WaitAwaiter EndOfFrame() { return MakeWait(WaitKind::EndOfFrame); }
inline WaitAwaiter NextPhysicsStep() { return MakeWait(WaitKind::PhysicsStep); }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter w = MakeWait(WaitKind::Until);
    w.predicate = std::move(condition);
    return w;
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    WaitAwaiter w = MakeWait(WaitKind::While);
    w.predicate = std::move(condition);
    return w;
}
inline WaitAwaiter WaitFor(RoutineHandle other) {
    WaitAwaiter w = MakeWait(WaitKind::Routine);
    w.other = other;
    return w;
}

}  // namespace engine
