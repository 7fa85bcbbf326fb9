// Routines on behaviours: waits resume at their point of the frame, and routines die with
// their object's activity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Marks the log when a routine frame is destroyed, resumed or not.
struct FrameGuard {
    // Must outlive the routine, since the destructor writes through it.
    Lines* log;
    std::string name;
    // Being a local of the coroutine body, the guard exists only once the first step has run.
    // After that the line appears whether the routine finishes, throws or is dropped while
    // waiting.
    ~FrameGuard() { log->push_back(name + " destroyed"); }
};

class Host : public Behaviour {
public:
    // Set by the test before the first step; the update methods write through it without a check.
    Lines* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }

    // Logs before each wait, so with a count of 2 the start logs "frame 0", the first resume
    // "frame 1" and the second "frames done".
    Routine Frames(int count) {
        FrameGuard guard{log, "frames"};
        for (int i = 0; i < count; ++i) {
            log->push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
        log->push_back("frames done");
    }
    // The name is taken by value, which puts a copy in the coroutine frame; a reference could
    // dangle once the caller's expression ends.
    Routine Forever(std::string name) {
        FrameGuard guard{log, name};
        for (;;) co_await NextFrame();
    }
    template <class W>
    Routine Wait(W wait, std::string name) {
        // The wait is a parameter held in the coroutine frame, so it stays valid until the routine
        // is resumed, even when the caller passed a temporary.
        co_await std::move(wait);
        log->push_back(name);
    }
    Routine Child(int n) {
        log->push_back("child " + std::to_string(n));
        // Awaits itself one level deeper: Child(2) nests three coroutines, and the innermost ends
        // without any wait.
        if (n > 0) co_await Child(n - 1);
    }
    Routine Parent() {
        log->push_back("parent in");
        co_await Child(2);
        log->push_back("parent out");
        co_await NextFrame();
        log->push_back("parent next frame");
    }
};

// Marks the points of the frame around which waits resume.
struct Marker : RuntimeSystem {
    Lines* log = nullptr;
    void OnFixedStep(float) override { log->push_back("fixed step"); }
    void OnAfterUpdate() override { log->push_back("after update"); }
    void OnRender() override { log->push_back("render"); }
    void OnEndOfFrame() override { log->push_back("end of frame"); }
};

class Routines : public ::testing::Test {
protected:
    // Declared before the runtime and so destroyed after it. Routines still waiting when a test
    // ends may log from their guards while the runtime is torn down.
    Lines log;
    Runtime runtime;
    Host* host = nullptr;

    void SetUp() override {
        host = SceneObject::Create("host")->AddComponent<Host>();
        host->log = &log;
        // One frame gets the host's start and first update out of the way, and the log is emptied
        // so that each test sees just its own lines. The frame also leaves time in the physics
        // accumulator, which the physics tests count on.
        runtime.Step(kFrame);
        log.clear();
    }
};

TEST_F(Routines, FirstStepRunsInsideStartAndEachFrameWaitResumesOncePerFrame) {
    RoutineHandle h = host->StartRoutine(host->Frames(2));
    // StartRoutine runs the body up to its first wait before it returns.
    EXPECT_EQ(log, (Lines{"frame 0"}));
    EXPECT_TRUE(host->IsRoutineRunning(h));
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    // Frame waits resume after the updates and before the late updates. The guard's line directly
    // follows "frames done", so a finished routine is destroyed within the same resume.
    EXPECT_EQ(log, (Lines{"frame 0", "update", "frame 1", "late", "update", "frames done", "frames destroyed",
                          "late"}));
    EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(Routines, WaitsBegunInsideAFrameCountFromTheNextFrame) {
    struct Starter : Behaviour {
        Host* host = nullptr;
        bool done = false;
        void OnUpdate() override {
            // Start the routines once; without the flag the second frame would start another pair
            // and upset the counts.
            if (done) return;
            done = true;
            host->StartRoutine(host->Frames(1));
            host->StartRoutine(host->Wait(WaitSeconds(0.0), "zero seconds"));
        }
    };
    auto* starter = SceneObject::Create("starter")->AddComponent<Starter>();
    starter->host = host;
    runtime.Step(kFrame);  // starter starts and, in its first update, starts the routines
    // The resume point of this frame was still ahead when the routines started, yet neither wait
    // used it. Even a wait of zero seconds takes one frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "frames done"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zero seconds"), 0);
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frames done"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zero seconds"), 1);
}

TEST_F(Routines, ChildRoutinesRunThroughWithoutWaitingAFrame) {
    host->StartRoutine(host->Parent());
    // An awaited child starts at once, and its end resumes the parent at once, three levels deep
    // here. The parent is held up only by its own NextFrame.
    EXPECT_EQ(log, (Lines{"parent in", "child 2", "child 1", "child 0", "parent out"}));
    runtime.Step(kFrame);
    EXPECT_EQ(log.back(), "late");
    EXPECT_NE(std::find(log.begin(), log.end(), "parent next frame"), log.end());
}

TEST_F(Routines, WaitsResumeAtTheirPointOfTheFrame) {
    runtime.AddSystem<Marker>().log = &log;
    // Started in a different order from the one they resume in, so the expected log can come only
    // from the kind of wait and not from the order of starting.
    host->StartRoutine(host->Wait(EndOfFrame(), "end-of-frame wait"));
    host->StartRoutine(host->Wait(NextPhysicsStep(), "physics wait"));
    host->StartRoutine(host->Wait(NextFrame(), "frame wait"));
    // With the time left over from set-up this makes about 0.037 s, which gives one fixed step.
    runtime.Step(0.02);
    EXPECT_EQ(log, (Lines{"fixed step", "physics wait", "update", "frame wait", "after update", "late",
                          "render", "end-of-frame wait", "end of frame"}));
}

TEST_F(Routines, PhysicsWaitSkipsFramesWithoutAPhysicsStep) {
    host->StartRoutine(host->Wait(NextPhysicsStep(), "physics wait"));
    // The set-up frame left 1/60 s in the accumulator.
    runtime.Step(0.001);
    // The accumulator now holds about 0.0187 s, still short of a fixed step. The 0.005 s below
    // brings it to about 0.0237 s, enough for one.
    runtime.Step(0.001);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics wait"), 0);
    runtime.Step(0.005);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics wait"), 1);
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    host->StartRoutine(host->Wait(WaitSeconds(0.5), "game"));
    host->StartRoutine(host->Wait(WaitRealSeconds(0.5), "real"));
    Time::SetTimeScale(0.0f);
    // One second of real time: the real wait of 0.5 s ends, while game time has not moved.
    for (int i = 0; i < 60; ++i) runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "real"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 0);
    Time::SetTimeScale(2.0f);
    for (int i = 0; i < 14; ++i) runtime.Step(kFrame);  // 14 frames * 2/60 s = 0.467 s
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 0);
    // The 15th frame lands on 0.5 s itself, where rounding could decide either way; the 16th
    // brings game time to 0.533 s.
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 1);
}

TEST_F(Routines, PredicateAndRoutineWaits) {
    bool open = false;
    RoutineHandle forever = host->StartRoutine(host->Forever("forever"));
    // The condition is asked again in later frames and reads the local by reference, so the local
    // must outlive the wait.
    host->StartRoutine(host->Wait(WaitUntil([&] { return open; }), "until"));
    host->StartRoutine(host->Wait(WaitFor(forever), "after forever"));
    host->StartRoutine(host->Wait(WaitUntil([] { return true; }), "already true"));
    EXPECT_EQ(log, (Lines{"already true"})) << "a condition already met does not wait";
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "until"), 0);
    open = true;
    // WaitFor also ends when its target is stopped, not just when it runs to its end; this one
    // could never finish by itself.
    host->StopRoutine(forever);
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "until"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after forever"), 1);
}

TEST_F(Routines, AThrowingChildEndsTheWholeRoutineWithOneLogLine) {
    struct Thrower : Behaviour {
        Lines* log = nullptr;
        Routine Child() {
            co_await NextFrame();
            throw std::runtime_error("bad data");
        }
        Routine Parent() {
            FrameGuard guard{log, "parent"};
            co_await Child();
            log->push_back("parent resumed after a failed child");
        }
    };
    auto* t = SceneObject::Create("t")->AddComponent<Thrower>();
    t->log = &log;
    LogCapture capture;
    // The first step passes through Parent into Child and halts at the frame wait, so the
    // exception is thrown later, inside runtime.Step. It must end there and not come out of Step.
    RoutineHandle h = t->StartRoutine(t->Parent());
    runtime.Step(kFrame);
    EXPECT_FALSE(t->IsRoutineRunning(h));
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent resumed after a failed child"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent destroyed"), 1);
    EXPECT_TRUE(capture.Contains("bad data", LogKind::Exception));
    // Another frame after the failure, in case something of the dead routine were still queued to
    // resume.
    runtime.Step(kFrame);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot) {
    host->StartRoutine(host->Forever("a"));
    host->SetEnabled(false);
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.GetRoutines().RunningCount(), 1u);
    host->SetEnabled(true);
    host->GetSceneObject()->SetActive(false);
    // The frame is destroyed inside SetActive, without waiting for a step. That this is the only
    // line also shows that the disabled host got no updates in the frame above, while its routine
    // stayed alive.
    EXPECT_EQ(log, (Lines{"a destroyed"}));
    EXPECT_EQ(runtime.GetRoutines().RunningCount(), 0u);
    host->GetSceneObject()->SetActive(true);
    // The object takes new routines once it is active again; the old one does not come back, as
    // the count of 0 was read after its destruction.
    EXPECT_FALSE(host->StartRoutine(host->Forever("b")) == RoutineHandle{});
}

TEST_F(Routines, ARoutineStoppedFromInsideItselfOrByOneItStartedEndsAtItsNextWait) {
    struct Stopper : Behaviour {
        Lines* log = nullptr;
        RoutineHandle self, inner;
        Routine StopsItself() {
            FrameGuard guard{log, "self"};
            // StartRoutine returns the handle only after the first step, so this wait gives the
            // test time to store it in self before it is used.
            co_await NextFrame();
            // The coroutine is executing, so its frame cannot be freed here. The stop takes effect
            // at the next wait, where the frame is destroyed in the same resume, before the late
            // updates.
            StopRoutine(self);
            log->push_back("runs on to its wait");
            co_await NextFrame();
            log->push_back("never");
        }
        Routine Inner(RoutineHandle* outer) {
            StopRoutine(*outer);  // stops the routine that is starting this one, mid-step
            co_await NextFrame();
            log->push_back("inner resumed");
        }
        Routine Outer() {
            FrameGuard guard{log, "outer"};
            co_await NextFrame();
            // Inner's first step runs inside this call and stops Outer, which still gets to its
            // next wait. Inner is a routine of its own, not an awaited child, so it survives and
            // resumes in the following frame.
            inner = StartRoutine(Inner(&self));
            log->push_back("outer after start");
            co_await NextFrame();
            log->push_back("never");
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<Stopper>();
    s->log = &log;
    s->self = s->StartRoutine(s->StopsItself());
    runtime.Step(kFrame);
    EXPECT_EQ(log, (Lines{"update", "runs on to its wait", "self destroyed", "late"}));
    log.clear();
    s->self = s->StartRoutine(s->Outer());
    runtime.Step(kFrame);
    EXPECT_EQ(log, (Lines{"update", "outer after start", "outer destroyed", "late"}));
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner resumed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    host->GetSceneObject()->SetActive(false);
    // The coroutine object is made before StartRoutine can refuse it, but its body has not begun.
    // So not even the guard's "never destroyed" appears in the log.
    EXPECT_EQ(host->StartRoutine(host->Forever("never")), RoutineHandle{});
    EXPECT_TRUE(log.empty()) << "the refused routine never ran a step";
}

TEST_F(Routines, RoutineStartedOnAnotherObjectsBehaviourLivesWithThatObject) {
    Host* other = SceneObject::Create("other")->AddComponent<Host>();
    other->log = &log;
    // The owner is the behaviour StartRoutine is called on, not the one whose method made the
    // coroutine. So other owns two routines and host one, and deactivating host ends just "at
    // home".
    other->StartRoutine(host->Forever("hosted elsewhere"));
    host->StartRoutine(host->Forever("at home"));
    other->StartRoutine(other->Forever("other's own"));
    EXPECT_EQ(runtime.GetRoutines().CountOwnedBy(other->GetHandle().Key()), 2u);
    host->GetSceneObject()->SetActive(false);
    EXPECT_EQ(runtime.GetRoutines().RunningCount(), 2u);
    EXPECT_EQ(runtime.GetRoutines().CountOwnedBy(host->GetHandle().Key()), 0u);
    // The counts are read after one more step, by which time the destroyed object's routines are
    // gone, including the one whose code belongs to host.
    Destroy(*other->GetSceneObject());
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.GetRoutines().RunningCount(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hosted elsewhere destroyed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "other's own destroyed"), 1);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStopper : Behaviour {
        Lines* log = nullptr;
        Routine Run() {
            FrameGuard guard{log, "self"};
            co_await NextFrame();
            // Same rule as for StopRoutine: the running step goes on to its next wait and the
            // frame is destroyed there. The second frame in the expected log holds only the lines
            // of the fixture's own host.
            GetSceneObject()->SetActive(false);
            log->push_back("still running after deactivation");
            co_await NextFrame();
            log->push_back("never");
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<SelfStopper>();
    s->log = &log;
    s->StartRoutine(s->Run());
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(log, (Lines{"update", "still running after deactivation", "self destroyed", "late", "update",
                          "late"}));
}

TEST_F(Routines, ALambdaWithCapturesKeepsThemForAsLongAsItsRoutineRuns) {
    {
        // Captures that live on the heap and on this stack frame, which ends before the routine.
        std::string name = "kept capture";
        std::vector<int> counts(3, 7);
        // The lambda itself is passed, not its result. A coroutine lambda reads its captures from
        // the closure object and not from its own frame, so StartRoutine has to keep the closure
        // alive. The originals are gone before the first resume.
        host->StartRoutine([this, name, counts]() -> Routine {
            for (int i = 0; i < 3; ++i) {
                co_await NextFrame();
                log.push_back(name + " " + std::to_string(counts[static_cast<std::size_t>(i)]));
            }
        });
    }
    for (int i = 0; i < 4; ++i) runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept capture 7"), 3);
    EXPECT_EQ(runtime.GetRoutines().RunningCount(), 0u);
}

TEST_F(Routines, ARoutineMadeByATemporaryCapturingLambdaIsRefusedBeforeItRuns) {
    LogCapture capture;
    int steps = 0;
    // The call at the end makes the coroutine from a temporary closure, which dies with this
    // statement while the routine would still need its captures after the wait. Steps stays 0
    // because a routine's body does not begin until it is accepted.
    const RoutineHandle h = host->StartRoutine([&steps]() -> Routine {
        ++steps;
        co_await NextFrame();
        ++steps;
    }());
    runtime.Step(kFrame);
    EXPECT_EQ(h, RoutineHandle{});
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains("pass the lambda itself", LogKind::Error));
    // Without captures nothing can dangle: the plain form stays allowed.
    EXPECT_TRUE(host->StartRoutine([]() -> Routine { co_await NextFrame(); }()));
}

TEST_F(Routines, ARoutineStoppedFromInsideItselfNeverStartsTheChildItAwaitsNext) {
    struct Stopper : Behaviour {
        Lines* log = nullptr;
        RoutineHandle self;
        Routine Child() {
            log->push_back("child first step");
            co_await NextFrame();
        }
        Routine Run() {
            co_await NextFrame();
            StopRoutine(self);
            // Awaiting a child counts as a wait, so the stopped routine ends here. Otherwise the
            // child would run its first step at once, as an awaited child normally does.
            co_await Child();
            log->push_back("never");
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<Stopper>();
    s->log = &log;
    s->self = s->StartRoutine(s->Run());
    runtime.Step(kFrame);
    // A second frame, to show that neither the child nor the parent is picked up later.
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child first step"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_FALSE(s->IsRoutineRunning(s->self));
}

}  // namespace
