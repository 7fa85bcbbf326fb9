// The frame order as systems and behaviours see it, timers, start-up steps.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"
#include "engine/time/Time.h"
#include "tests/engine/core/CallbackLog.h"

using namespace engine;
using coretest::CallbackLog;
using coretest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Runs frames with chosen time steps and compares what was called, and in which order, with a
// written-out list. HookRecorder writes to the same log as the behaviour recorders, so system
// hooks and behaviour callbacks interleave in one sequence; its log pointer has to be set before
// the first step, as the hooks use it unchecked. The timer tests count calls in local variables
// instead. Time normally comes from the argument of Step, while the last test hands the runtime a
// manual clock and uses RunFrame.
struct HookRecorder : RuntimeSystem {
    CallbackLog* log = nullptr;
    void OnFrameBegin() override { log->Add("system", "OnFrameBegin"); }
    void OnFixedStep(float) override { log->Add("system", "OnFixedStep"); }
    void OnPointerEvents() override { log->Add("system", "OnPointerEvents"); }
    void OnAfterUpdate() override { log->Add("system", "OnAfterUpdate"); }
    void OnAfterLateUpdate() override { log->Add("system", "OnAfterLateUpdate"); }
    void OnRender() override { log->Add("system", "OnRender"); }
    void OnEndOfFrame() override { log->Add("system", "OnEndOfFrame"); }
};

TEST(Frame, SystemsAndBehavioursRunInFrameOrder) {
    CallbackLog log;
    Runtime runtime;
    runtime.AddSystem<HookRecorder>().log = &log;
    Recorder* r = SceneObject::Create("b")->AddComponent<Recorder>(log, "b");
    runtime.Step(0.02);  // one fixed step
    // Drops the creation, enabling and start lines of the first frame, so the list below holds
    // just one later frame.
    log.Clear();
    // Marked before the frame, the object still takes part in all its passes. OnDisable and
    // OnDestroy follow only after the systems' OnEndOfFrame.
    Destroy(*r->GetSceneObject());
    runtime.Step(0.02);
    EXPECT_EQ(log.lines,
              (Lines{"system.OnFrameBegin", "b.OnPhysicsStep", "system.OnFixedStep", "system.OnPointerEvents",
                     "b.OnUpdate", "system.OnAfterUpdate", "b.OnLateUpdate", "system.OnAfterLateUpdate",
                     "system.OnRender", "system.OnEndOfFrame", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_NE(runtime.GetSystem<HookRecorder>(), nullptr);
}

TEST(Frame, StepsExecutionOrderWithinEachPass) {
    CallbackLog log;
    Runtime runtime;
    SceneObject* o = SceneObject::Create("o");
    // Added in the reverse of the execution order, so a pass that followed the order of adding
    // would fail here.
    o->AddComponent<Recorder>(log, "late", 90);
    o->AddComponent<Recorder>(log, "early", -1000);
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(log.Only("OnUpdate"), (Lines{"early.OnUpdate", "late.OnUpdate"}));
    EXPECT_EQ(log.Only("OnStart"), (Lines{"early.OnStart", "late.OnStart"}));
    EXPECT_EQ(log.Only("OnCreate"), (Lines{"late.OnCreate", "early.OnCreate"}))
        << "added one by one, outside a batch";
}

TEST(Frame, RealTimeCallLaterRunsWhileTheGameIsPaused) {
    Runtime runtime;
    struct Menu : Behaviour {};
    Menu* menu = SceneObject::Create("pause menu")->AddComponent<Menu>();
    runtime.GetTime().SetTimeScale(0.0f);
    int real = 0, game = 0;
    menu->CallLaterRealtime(
        0.1, [&] { ++real; }, 0.1);
    menu->CallLater(0.1, [&] { ++game; });
    for (int i = 0; i < 10; ++i) runtime.Step(0.05);  // half a second of real time
    // Due at 0.1, 0.2, 0.3, 0.4 and 0.5. The last falls right at the end of the half second, where
    // rounding in the summed steps decides, so 4 is accepted too.
    EXPECT_GE(real, 4);
    EXPECT_LE(real, 5);
    EXPECT_EQ(game, 0) << "game time stands still at time scale 0";
}

TEST(Frame, CallLaterRunsAtTheNextChanceOrAfterItsDelayAndDiesWithItsOwner) {
    Runtime runtime;
    struct Host : Behaviour {};
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    Lines calls;
    // Queued before "sooner" although due after it, so that due order and call order differ.
    host->CallLater(0.01, [&] { calls.push_back("soon"); });
    host->CallLater(0.0, [&] { calls.push_back("sooner"); });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    host->CallLater(0.1, [&] { calls.push_back("later"); });
    TimerHandle repeat = host->CallLater(
        0.05, [&] { calls.push_back("tick"); }, 0.05);
    TimerHandle cancelled = host->CallLater(0.0, [&] { calls.push_back("cancelled"); });
    host->CancelCallLater(cancelled);
    runtime.Step(0.02);
    EXPECT_EQ(calls, (Lines{"sooner", "soon"})) << "due ones run in due order";
    // Steps from 0.02 up to 0.12: "tick" is due at 0.05, "later" at 0.1, and the second "tick"
    // comes after it.
    for (int i = 0; i < 5; ++i) runtime.Step(0.02);  // game time 0.12
    EXPECT_EQ(calls, (Lines{"sooner", "soon", "tick", "later", "tick"}));
    host->GetSceneObject()->SetActive(false);
    runtime.Step(0.05);
    EXPECT_EQ(calls.back(), "tick") << "deactivation does not cancel";
    // The handle of a repeating call stays pending across its runs, not just until the first.
    EXPECT_TRUE(host->IsCallLaterPending(repeat));
    Destroy(*host->GetSceneObject());
    runtime.Step(0.02);
    // Counted after the frame that frees the host, since its timers may still run in that frame.
    // The 0.2 that follows would be long enough for several ticks.
    const std::size_t count = calls.size();
    runtime.Step(0.2);
    EXPECT_EQ(calls.size(), count);
}

TEST(Frame, CallLaterWaitsInGameTime) {
    Runtime runtime;
    struct Host : Behaviour {};
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    bool called = false;
    host->CallLater(0.1, [&] { called = true; });
    Time::SetTimeScale(0.0f);
    // Adds up to 0.6 seconds of real time, six times the delay, while game time does not move.
    for (int i = 0; i < 30; ++i) runtime.Step(0.02);
    EXPECT_FALSE(called);
    Time::SetTimeScale(1.0f);
    // Six steps make 0.12; five would land on 0.1 itself, where rounding could decide the result.
    for (int i = 0; i < 6; ++i) runtime.Step(0.02);
    EXPECT_TRUE(called);
}

TEST(Frame, StartupStepsRunOnceBeforeTheFirstFrame) {
    CallbackLog log;
    // The step refers to the local log, so it has to be removed at the end of the test; a runtime
    // started later would otherwise call it with a dead reference.
    StartupRegistry::Add("test.persistent-manager", [&](Runtime& r) {
        SceneObject* o = SceneObject::Create("manager");
        o->PersistAcrossScenes();
        o->AddComponent<Recorder>(log, "manager");
        EXPECT_EQ(&r, Runtime::Current());
    });
    {
        Runtime runtime;
        EXPECT_TRUE(log.lines.empty());
        // Start is not called here: the first Step runs the startup steps itself, while
        // constructing the runtime did not.
        runtime.Step(1.0 / 60.0);
        runtime.Step(1.0 / 60.0);
        EXPECT_EQ(log.Only("OnCreate").size(), 1u);
        EXPECT_EQ(log.lines[2], "manager.OnStart") << "created before the first frame's start step";
        EXPECT_EQ(runtime.GetPersistentScene().GetRootCount(), 1u);
    }
    EXPECT_TRUE(StartupRegistry::Remove("test.persistent-manager"));
    EXPECT_FALSE(StartupRegistry::Contains("test.persistent-manager"));
}

}  // namespace

namespace {

TEST(Frame, RealClockFramesTakeTheClocksDeltaAndAHitchRunsNoBurstOfPhysicsSteps) {
    auto clock = std::make_unique<ManualClock>();
    // Ownership of the clock moves into the runtime, so this plain pointer may be used only while
    // the runtime lives.
    ManualClock* hands = clock.get();
    CallbackLog log;
    Runtime runtime(std::move(clock));
    SceneObject::Create("o")->AddComponent<Recorder>(log, "o");
    hands->Advance(0.05);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    log.Clear();
    hands->Advance(5.0);  // back from the background
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    // The scaled delta is cut to a third of a second while the unscaled one keeps the full 5.
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 3.0, 1e-6);
    // With one step per 0.02, even the shortened third of a second would hold 16 steps; the
    // separate bound stops at 5.
    EXPECT_EQ(log.Only("OnPhysicsStep").size(), 5u) << "the catch-up bound; the rest is dropped";
    log.Clear();
    hands->Advance(0.02);
    runtime.RunFrame();
    EXPECT_EQ(log.Only("OnPhysicsStep").size(), 1u) << "nothing of the hitch is carried over";
    EXPECT_EQ(Time::FrameCount(), 3);
}

}  // namespace
