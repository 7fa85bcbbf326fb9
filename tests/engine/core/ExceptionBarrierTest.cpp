// Game code that throws: the call is skipped with one exception line naming class and callback,
// and the pass, the frame and every later frame go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "tests/engine/core/CallbackLog.h"

using namespace engine;
using coretest::CallbackLog;
using coretest::Recorder;

namespace {

// Plants a throw in one place at a time, a recorder callback, a timer, a routine, a startup step
// or a system hook, and checks that the runtime logs it and carries on. The parameterised test
// takes a row, lets it arm one recorder, and puts a second recorder on the same object as a
// witness whose lines are counted afterwards. The two plain tests do the same for startup steps
// and system hooks. A LogCapture is made before the runtime in each test, so it also sees
// exceptions logged early on.
void Boom() {
    throw std::runtime_error("boom");
}

// Matches whole lines, so "thrower.OnUpdate" adds nothing to the count of "bystander.OnUpdate".
std::size_t Count(const CallbackLog& calls, const std::string& line) {
    return static_cast<std::size_t>(std::count(calls.lines.begin(), calls.lines.end(), line));
}

struct Row {
    const char* callback;
    // Called before the recorder belongs to an object, so a row only fills callback fields here.
    // Timers and routines are set up from onStart, once the recorder is attached.
    std::function<void(Recorder&)> arm;
};

class ThrowingCallback : public ::testing::TestWithParam<Row> {};

TEST_P(ThrowingCallback, IsSkippedAndTheFrameGoesOn) {
    const Row& row = GetParam();
    LogCapture log;
    CallbackLog calls;
    Runtime runtime;
    SceneObject* object = SceneObject::Create("o");
    {
        // Armed before it is added, so the creation steps throw too.
        auto thrower = std::make_unique<Recorder>(calls, "thrower", -10);
        row.arm(*thrower);
        object->AddComponent(std::move(thrower));
    }
    // Order 10 against the thrower's -10 puts the witness behind it in each pass, so an exception
    // that escaped the thrower's call would cost the witness its line.
    object->AddComponent<Recorder>(calls, "bystander", 10);
    for (int frame = 0; frame < 3; ++frame) runtime.Step(0.02);
    // Destroy only marks the object. It still gets every pass of the fourth step and goes at its
    // end, hence the counts of 4 below after a loop of 3.
    Destroy(*object);
    runtime.Step(0.02);

    EXPECT_EQ(runtime.GetPhase(), FramePhase::Idle);
    EXPECT_TRUE(log.Contains(std::string("coretest::Recorder.") + row.callback, LogKind::Exception))
        << row.callback;
    EXPECT_TRUE(log.Contains("boom", LogKind::Exception));
    // Every step of the bystander ran, in every frame, however the thrower failed.
    EXPECT_EQ(Count(calls, "bystander.OnUpdate"), 4u);
    EXPECT_EQ(Count(calls, "bystander.OnPhysicsStep"), 4u);
    EXPECT_EQ(Count(calls, "bystander.OnLateUpdate"), 4u);
    EXPECT_EQ(Count(calls, "bystander.OnDestroy"), 1u);
    // Holds for the OnDisable and OnDestroy rows as well: a throw while the object is torn down
    // must not keep it alive.
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ThrowingCallback,
                         ::testing::Values(Row{"OnCreate", [](Recorder& r) { r.onCreate = Boom; }},
                                           Row{"OnEnable", [](Recorder& r) { r.onEnable = Boom; }},
                                           Row{"OnStart", [](Recorder& r) { r.onStart = Boom; }},
                                           Row{"OnPhysicsStep", [](Recorder& r) { r.onPhysicsStep = Boom; }},
                                           Row{"OnUpdate", [](Recorder& r) { r.onUpdate = Boom; }},
                                           Row{"OnLateUpdate", [](Recorder& r) { r.onLateUpdate = Boom; }},
                                           Row{"OnDisable", [](Recorder& r) { r.onDisable = Boom; }},
                                           Row{"OnDestroy", [](Recorder& r) { r.onDestroy = Boom; }},
                                           Row{"CallLater callback",
                                               [](Recorder& r) {
                                                   r.onStart = [&r] { r.CallLater(0.0, Boom, 0.02); };
                                               }},
                                           Row{"WaitUntil predicate",
                                               [](Recorder& r) {
                                                   r.onStart = [&r] {
                                                       // The lambda captures nothing on purpose: captures
                                                       // live in the lambda object, and a coroutine that
                                                       // resumes in a later frame could outlive it.
                                                       r.StartRoutine([]() -> Routine {
                                                           co_await NextFrame();
                                                           // Boom returns void, so the comma expression
                                                           // supplies the bool a predicate needs. The NextFrame
                                                           // wait before it moves the throw out of the
                                                           // StartRoutine call.
                                                           co_await WaitUntil([] { return Boom(), true; });
                                                       });
                                                   };
                                               }},
                                           Row{"routine",
                                               [](Recorder& r) {
                                                   r.onStart = [&r] {
                                                       r.StartRoutine([]() -> Routine {
                                                           co_await NextFrame();
                                                           Boom();
                                                       });
                                                   };
                                               }}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "CallLater callback" becomes "CallLatercallback". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.callback; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(ExceptionBarrier, AThrowingStartupStepDoesNotStopTheOthers) {
    LogCapture log;
    // The registry is shared by the whole process. It is emptied before the test to drop foreign
    // steps, and again after it because "Later" refers to a local variable.
    StartupRegistry::Clear();
    bool laterRan = false;
    StartupRegistry::Add("Broken", [](Runtime&) { Boom(); });
    StartupRegistry::Add("Later", [&](Runtime&) { laterRan = true; });
    {
        Runtime runtime;
        runtime.Start();
    }
    StartupRegistry::Clear();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.Contains("startup step \"Broken\"", LogKind::Exception));
}

TEST(ExceptionBarrier, AThrowingSystemHookLeavesTheFrameRunning) {
    struct Faulty : RuntimeSystem {
        void OnAfterUpdate() override { Boom(); }
    };
    LogCapture log;
    CallbackLog calls;
    Runtime runtime;
    runtime.AddSystem<Faulty>();
    SceneObject::Create("o")->AddComponent<Recorder>(calls, "b");
    runtime.Step(0.02);
    runtime.Step(0.02);
    // OnLateUpdate comes after the throwing hook in the frame, so two lines in two frames show
    // that the rest of each frame ran.
    EXPECT_EQ(Count(calls, "b.OnLateUpdate"), 2u);
    // One exception per frame: the system stays registered and is called again after it threw.
    EXPECT_EQ(log.Count(LogKind::Exception), 2);
}

}  // namespace
