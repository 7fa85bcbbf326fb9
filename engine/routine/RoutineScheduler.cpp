/*
 * Runs coroutine chains as tasks held in reusable slots. Start resumes a routine at once; when its
 * innermost frame awaits something, the awaiter calls Suspend, which records the resume point and
 * queues an index and generation in the list for that point of the frame. The Resume passes go
 * through those lists, drop stale entries and continue the ready tasks. Code that is executing is
 * never destroyed under itself: a stop then only sets a flag, and the task is released once
 * control is back in the scheduler.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>

#include "engine/log/GameCode.h"
#include "engine/log/Log.h"

#include "engine/time/Time.h"

namespace engine {

// ---- Routine ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    // Returning the parent's handle continues it directly. When a stop is requested the no-op
    // handle returns control to Resume instead, which releases the task.
    if (p.continuation && !(p.task && p.task->stopRequested)) return p.continuation;
    // Only the outermost frame has no continuation, so a child's end does not finish the task.
    if (p.task && !p.continuation) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (task && task->ownerType)
        ReportGameException(*task->ownerType, "routine");
    else
        ReportGameException("A routine");
    // The whole chain ends: parents do not resume after a failed child.
    if (task) {
        // This runs before the final suspension, where the flag keeps FinalAwaiter from continuing
        // the parent.
        task->stopRequested = true;
        task->finished = true;
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // A routine stopped from inside itself ends at this suspension: the child never starts.
    if (RoutineTask* task = parent.promise().task; task && task->stopRequested) return std::noop_coroutine();
    // The child inherits the task, so a wait at any depth finds the scheduler and stores the
    // innermost frame as the resume point.
    child.promise().continuation = parent;
    child.promise().task = parent.promise().task;
    return child;
}

// ---- waits ----

namespace {
RoutineScheduler* SchedulerOf(Routine::Handle waiting, RoutineTask*& task) {
    // A frame resumed by hand has no task. The callers then leave it suspended and queue nothing.
    task = waiting.promise().task;
    if (!task || !task->scheduler) {
        LogError(
            "A routine waited outside a scheduler: start it with StartRoutine, not by resuming it by hand");
        return nullptr;
    }
    return task->scheduler;
}
}  // namespace

void SimpleWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineTask* task = nullptr;
    if (RoutineScheduler* s = SchedulerOf(waiting, task)) s->Suspend(*task, waiting, kind, seconds);
}

bool PredicateWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineTask* task = nullptr;
    RoutineScheduler* s = SchedulerOf(waiting, task);
    // Here true means stay suspended and false means carry on without a pause.
    if (!s) return true;
    // A condition already met does not wait; one that throws stops the routine here.
    if (RoutineScheduler::ConditionMet(*task, kind, predicate)) return false;
    // Nothing is queued, because Resume sees the flag as soon as control returns and releases the
    // task.
    if (task->stopRequested) return true;
    s->Suspend(*task, waiting, kind, std::move(predicate));
    return true;
}

void RoutineWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineTask* task = nullptr;
    if (RoutineScheduler* s = SchedulerOf(waiting, task)) s->Suspend(*task, waiting, other);
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::uint64_t owner, const std::type_info* ownerType) {
    // The empty handle has generation 0, which Resolve rejects, so using it later is harmless.
    if (!routine || routine.IsDone()) return {};
    if (routine.BorrowsClosure()) {
        LogError(
            "Routine refused: it was made by a lambda with captures that dies at the end of the statement; "
            "pass the lambda itself (StartRoutine([..]() -> Routine { ... })) so the routine keeps it");
        return {};
    }
    std::uint32_t index;
    // Reuses a freed slot before growing the table; the generation tells its new task from the
    // old.
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_tasks.size());
        m_tasks.emplace_back();
    }
    RoutineTask& task = m_tasks[index];
    task.scheduler = this;
    task.index = index;
    task.owner = owner;
    task.ownerType = ownerType;
    task.live = true;
    task.finished = false;
    task.stopRequested = false;
    task.running = false;
    task.resumePoint = routine.GetHandle();
    LinkOwner(task);
    // Must be set before the first resume, since the routine may await at once, and before the
    // move below, which empties the local.
    routine.GetHandle().promise().task = &task;
    task.routine = std::move(routine);
    ++m_liveCount;
    // Copied before running: a routine that ends without waiting is released inside Resume, which
    // raises the slot's generation. The caller then gets a handle that is already stale.
    RoutineHandle handle{index, task.generation};
    Resume(task);
    return handle;
}

RoutineTask* RoutineScheduler::Resolve(Entry e) const {
    if (e.generation == 0 || e.index >= m_tasks.size()) return nullptr;
    RoutineTask* t = const_cast<RoutineTask*>(&m_tasks[e.index]);
    // An entry made for generation 3 no longer matches once the slot has moved on to 4.
    return (t->live && t->generation == e.generation) ? t : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    RoutineTask* t = Resolve(handle);
    // A task marked to stop counts as ended even while its frame still exists.
    return t && !t->finished && !t->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* t = Resolve(handle);
    if (!t) return;
    // A frame cannot be destroyed while it executes, so the release waits for control to come
    // back.
    if (t->running) {
        t->stopRequested = true;
        return;
    }
    Release(*t);
}

void RoutineScheduler::LinkOwner(RoutineTask& task) {
    task.prevOwned = kNoTask;
    task.nextOwned = kNoTask;
    if (task.owner == 0) return;
    // Tasks of one owner form a doubly linked list of slot indices, newest first. If owner 7
    // starts slot 2 and then slot 5, the head becomes 5, with 5's next at 2 and 2's prev at 5.
    // Owner 0 means none and is not linked.
    auto [it, inserted] = m_ownerHeads.try_emplace(task.owner, task.index);
    if (inserted) return;
    task.nextOwned = it->second;
    m_tasks[it->second].prevOwned = task.index;
    it->second = task.index;
}

void RoutineScheduler::UnlinkOwner(RoutineTask& task) {
    if (task.owner == 0) return;
    // With no predecessor the task is the head, so the map must move to the next task, or lose the
    // owner if none is left.
    if (task.prevOwned != kNoTask) {
        m_tasks[task.prevOwned].nextOwned = task.nextOwned;
    } else if (task.nextOwned != kNoTask) {
        m_ownerHeads[task.owner] = task.nextOwned;
    } else {
        m_ownerHeads.erase(task.owner);
    }
    if (task.nextOwned != kNoTask) m_tasks[task.nextOwned].prevOwned = task.prevOwned;
    task.prevOwned = kNoTask;
    task.nextOwned = kNoTask;
}

void RoutineScheduler::StopAllOwnedBy(std::uint64_t owner) {
    auto head = m_ownerHeads.find(owner);
    if (head == m_ownerHeads.end()) return;
    // Handles first: destroying a frame runs its locals' destructors, which may start or
    // stop routines of the same owner and so change the list.
    std::vector<RoutineHandle> owned;
    for (std::uint32_t i = head->second; i != kNoTask; i = m_tasks[i].nextOwned)
        owned.push_back(RoutineHandle{i, m_tasks[i].generation});
    // Stop resolves each handle again, so a routine already ended by an earlier one's destructors
    // is skipped.
    for (RoutineHandle h : owned) Stop(h);
}

void RoutineScheduler::StopAll() {
    // The size is read on each turn, so slots appended by destructors that Release runs are
    // visited too.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        RoutineTask& t = m_tasks[i];
        if (!t.live) continue;
        if (t.running)
            t.stopRequested = true;
        else
            Release(t);
    }
}

std::size_t RoutineScheduler::CountOwnedBy(std::uint64_t owner) const {
    auto head = m_ownerHeads.find(owner);
    if (head == m_ownerHeads.end()) return 0;
    std::size_t n = 0;
    for (std::uint32_t i = head->second; i != kNoTask; i = m_tasks[i].nextOwned) {
        const RoutineTask& t = m_tasks[i];
        if (!t.stopRequested && !t.finished) ++n;
    }
    return n;
}

void RoutineScheduler::Release(RoutineTask& task) {
    // Destroying the frames may run destructors of locals that stop other routines; the task
    // is already dead by then, so nothing touches it twice.
    const std::uint32_t index = task.index;
    UnlinkOwner(task);
    task.live = false;
    --m_liveCount;
    // A generation never returns to a live value: a slot whose counter would wrap retires.
    bool retire = ++task.generation == 0;
    task.predicate = nullptr;
    task.resumePoint = {};
    // The routine is moved out so that the slot is empty and reusable before any frame is
    // destroyed. A destructor that starts a new routine may then be given this very slot.
    // Destroying the outer frame also destroys the child routines it holds.
    Routine dying = std::move(task.routine);
    if (!retire) m_free.push_back(index);
    dying = Routine();
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    // Returns when the chain next suspends or ends. By then a wait has queued the task again, or a
    // flag tells the next lines to release it.
    task.resumePoint.resume();
    task.running = false;
    if (task.finished || task.stopRequested) Release(task);
}

void RoutineScheduler::Enqueue(RoutineTask& task, Routine::Handle at, WaitKind kind) {
    task.resumePoint = at;
    task.wait = kind;
    task.frame = Time::FrameCount();
    // Lists hold an index and generation, not a pointer, so stopping a task need not search them;
    // its entry goes stale and is dropped by the next pass.
    const Entry entry{task.index, task.generation};
    switch (kind) {
        case WaitKind::PhysicsStep:
            m_physicsWaits.push_back(entry);
            break;
        case WaitKind::EndOfFrame:
            m_endOfFrameWaits.push_back(entry);
            break;
        default:
            // Timed waits, conditions and waits for another routine all share this list and are
            // told apart in Ready.
            m_frameWaits.push_back(entry);
            break;
    }
}

void RoutineScheduler::Suspend(RoutineTask& task, Routine::Handle at, WaitKind kind, double seconds) {
    if (kind == WaitKind::GameSeconds)
        task.until = Time::GameTime() + seconds;
    else if (kind == WaitKind::RealSeconds)
        task.until = Time::RealTime() + seconds;
    Enqueue(task, at, kind);
}

void RoutineScheduler::Suspend(RoutineTask& task, Routine::Handle at, WaitKind kind,
                               std::function<bool()> predicate) {
    task.predicate = std::move(predicate);
    Enqueue(task, at, kind);
}

void RoutineScheduler::Suspend(RoutineTask& task, Routine::Handle at, RoutineHandle other) {
    task.other = other;
    Enqueue(task, at, WaitKind::Routine);
}

bool RoutineScheduler::ConditionMet(RoutineTask& task, WaitKind kind,
                                    const std::function<bool()>& predicate) {
    // An empty condition counts as met for both kinds, so it cannot block a routine for ever.
    if (!predicate) return true;
    bool value = false;
    const char* name = kind == WaitKind::Until ? "WaitUntil predicate" : "WaitWhile predicate";
    const bool ok = task.ownerType ? CallGameCode(*task.ownerType, name, [&] { value = predicate(); })
                                   : CallGameCode(name, [&] { value = predicate(); });
    // A failing condition ends its routine, as an exception in the routine's body does.
    if (!ok) task.stopRequested = true;
    // ok is tested first, since value is still false after a failure and a While wait would take
    // that as met.
    return ok && (kind == WaitKind::Until ? value : !value);
}

bool RoutineScheduler::Ready(RoutineTask& task, double gameTime, double realTime) const {
    switch (task.wait) {
        case WaitKind::GameSeconds:
            return gameTime >= task.until;
        case WaitKind::RealSeconds:
            return realTime >= task.until;
        case WaitKind::Until:
        case WaitKind::While: {
            // Running while the condition runs: a condition that stops its routine (or destroys
            // the owner) only marks it, so the callable is not freed under itself.
            task.running = true;
            const bool met = ConditionMet(task, task.wait, task.predicate);
            task.running = false;
            return met;
        }
        case WaitKind::Routine:
            // A stale or empty handle is not running, so waiting for a routine that has already
            // ended lasts only until the next frame's pass.
            return !IsRunning(task.other);
        default:
            return true;
    }
}

void RoutineScheduler::ResumeFrame(double gameTime, double realTime) {
    // Waits registered while this pass runs land in the fresh list and count from the next frame.
    const std::int64_t frame = Time::FrameCount();
    m_scratch.clear();
    // Swapping leaves m_frameWaits empty for new waits and keeps both buffers' capacity. The
    // passes share m_scratch, so one must not be started from inside another.
    m_scratch.swap(m_frameWaits);
    for (std::size_t i = 0; i < m_scratch.size(); ++i) {
        RoutineTask* t = Resolve(m_scratch[i]);
        if (!t || t->running) continue;
        // A wait begun earlier in this frame (in OnUpdate, say) counts from the next one.
        const bool ready = t->frame < frame && Ready(*t, gameTime, realTime);
        // A condition may have failed or stopped its own routine. Resume is not reached on this
        // path, so the release has to happen here.
        if (t->stopRequested) {
            Release(*t);
            continue;
        }
        if (!ready) {
            // Goes back with its original frame and deadline, so a long wait does not start over.
            m_frameWaits.push_back(m_scratch[i]);
            continue;
        }
        // Frees the condition and its captures before the routine runs on, perhaps into a
        // different kind of wait.
        if (t->predicate) t->predicate = nullptr;
        Resume(*t);
    }
    m_scratch.clear();
}

void RoutineScheduler::ResumeList(std::vector<Entry>& list) {
    m_scratch.clear();
    // A routine that waits for the same point again joins the emptied list and runs in the next
    // pass, so a loop of such waits advances once per pass. There is no frame test here, so a wait
    // begun earlier in this frame can end in it.
    m_scratch.swap(list);
    for (std::size_t i = 0; i < m_scratch.size(); ++i) {
        RoutineTask* t = Resolve(m_scratch[i]);
        if (!t || t->running) continue;
        Resume(*t);
    }
    m_scratch.clear();
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumeList(m_physicsWaits);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeList(m_endOfFrameWaits);
}

}  // namespace engine
