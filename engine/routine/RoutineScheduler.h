#pragma once

// Runs started routines and resumes them at their points of the frame.
//   Start/Stop/StopAllOwnedBy   ownership by an opaque owner key (the core passes a behaviour's handle)
//   ResumeFrame                 next-frame, timed, predicate and routine waits (per-frame step)
//   ResumePhysicsStep           routines waiting for the physics step
//   ResumeEndOfFrame            routines waiting for the end of the frame
// Stopping destroys the suspended frames, so nothing resumes on a dead owner. A routine
// that stops itself (directly or by deactivating its object) ends at its next suspension.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {

class RoutineScheduler;

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine routine;
    std::coroutine_handle<> resumePoint;
    std::uint64_t owner = 0;
    // The owner's class, for the log line of an exception that ends the routine.
    const std::type_info* ownerType = nullptr;
    WaitKind wait = WaitKind::NextFrame;
    double until = 0.0;
    std::int64_t frame = 0;  // frame of the suspension: per-frame waits resume in a later one
    std::function<bool()> predicate;
    RoutineHandle other;
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    // Neighbours among the tasks of the same owner (kNoTask at the ends).
    std::uint32_t prevOwned = 0xffffffffu;
    std::uint32_t nextOwned = 0xffffffffu;
    bool live = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step inside this call. An empty handle when the routine was
    // empty; a stale one when it finished in its first step.
    RoutineHandle Start(Routine routine, std::uint64_t owner = 0, const std::type_info* ownerType = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(std::uint64_t owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return m_liveCount; }
    std::size_t CountOwnedBy(std::uint64_t owner) const;

    void ResumeFrame(double gameTime, double realTime);
    void ResumePhysicsStep();
    void ResumeEndOfFrame();

    // A wait's condition, called behind the game-code barrier; one that throws marks the
    // task stopped and counts as not met.
    static bool ConditionMet(RoutineTask& task, WaitKind kind, const std::function<bool()>& predicate);
    // Called by the waits from inside a suspending routine.
    void Suspend(RoutineTask& task, Routine::Handle at, WaitKind kind, double seconds);
    void Suspend(RoutineTask& task, Routine::Handle at, WaitKind kind, std::function<bool()> predicate);
    void Suspend(RoutineTask& task, Routine::Handle at, RoutineHandle other);

private:
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    RoutineTask* Resolve(Entry e) const;
    RoutineTask* Resolve(RoutineHandle h) const { return Resolve(Entry{h.index, h.generation}); }
    // Resumes one task; afterwards frees it when it ended or was stopped meanwhile.
    void Resume(RoutineTask& task);
    void Release(RoutineTask& task);
    // False also when the wait's predicate threw; the routine is then marked stopped.
    bool Ready(RoutineTask& task, double gameTime, double realTime) const;
    void ResumeList(std::vector<Entry>& list);
    void Enqueue(RoutineTask& task, Routine::Handle at, WaitKind kind);
    void LinkOwner(RoutineTask& task);
    void UnlinkOwner(RoutineTask& task);
    static constexpr std::uint32_t kNoTask = 0xffffffffu;

    // A deque: tasks stay put as it grows (a running task may start others), and sit close together.
    std::deque<RoutineTask> m_tasks;
    std::vector<std::uint32_t> m_free;
    std::vector<Entry> m_frameWaits;
    std::vector<Entry> m_physicsWaits;
    std::vector<Entry> m_endOfFrameWaits;
    std::vector<Entry> m_scratch;
    // First task of each owner; the rest are linked through the tasks.
    std::unordered_map<std::uint64_t, std::uint32_t> m_ownerHeads;
    std::size_t m_liveCount = 0;
};

}  // namespace engine
