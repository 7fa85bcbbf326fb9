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

// Frame, time, end-of-frame and physics-step waits: no callable, so a routine that waits
// frames builds and drops nothing but two words.
struct SimpleWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Until / While: checked at once (a condition already met does not wait), then once per frame.
struct PredicateWait {
    WaitKind kind = WaitKind::Until;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return !predicate; }
    // Checks the condition first: false (go on at once) when it is already met.
    bool await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Until another started routine has ended (or was stopped).
struct RoutineWait {
    RoutineHandle other;

    bool await_ready() const noexcept { return !other; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

inline SimpleWait NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
inline SimpleWait WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
inline SimpleWait WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline SimpleWait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
inline SimpleWait NextPhysicsStep() {
    return {WaitKind::PhysicsStep, 0.0};
}
inline PredicateWait WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, std::move(condition)};
}
inline PredicateWait WaitWhile(std::function<bool()> condition) {
    return {WaitKind::While, std::move(condition)};
}
inline RoutineWait WaitFor(RoutineHandle other) {
    return {other};
}

}  // namespace engine
