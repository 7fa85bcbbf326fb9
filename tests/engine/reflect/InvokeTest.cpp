// Calling a registered method by name after a delay in game time.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/Invoke.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// Counts outside the object, so the number can still be read after the Caller is destroyed.
int g_fired = 0;

class Caller : public Behaviour {
public:
    std::vector<std::string> log;
    void Fire() {
        ++g_fired;
        log.push_back("Fire");
    }
    void Step(int n = 2) { log.push_back("Step" + std::to_string(n)); }
    void Needs(int n) { log.push_back("Needs" + std::to_string(n)); }
    // If Invoke ran the method directly, "Fire" would be logged ahead of "after Invoke".
    void CallNow() {
        Invoke(*this, "Fire", 0.0);
        log.push_back("after Invoke");
    }
};

void Describe(TypeBuilder<Caller>& t) {
    // The default for n is repeated here because a pointer to a member function does not carry C++
    // default arguments. It has to be kept equal to the one in Step's declaration.
    t.Name("Tests.Caller")
        .Base<Behaviour>()
        .Method("Fire", &Caller::Fire)
        .Method("Step", &Caller::Step, {.params = {{"n", 2}}})
        .Method("Needs", &Caller::Needs, {.params = {{"n"}}});
}

struct InvokeTest : ::testing::Test {
    void SetUp() override {
        // Core types go in before Caller, whose description names Behaviour as its base.
        RegisterCoreTypes(TypeRegistry::Global());
        TypeRegistry::Global().Register<Caller>(Describe);
        caller = SceneObject::Create("Caller")->AddComponent<Caller>();
    }
    Runtime runtime;
    Caller* caller = nullptr;
};

TEST_F(InvokeTest, ZeroDelayRunsAtTheNextChanceNotInsideTheCaller) {
    caller->CallNow();
    EXPECT_EQ(caller->log, (std::vector<std::string>{"after Invoke"}));
    runtime.Step(0.016);
    EXPECT_EQ(caller->log, (std::vector<std::string>{"after Invoke", "Fire"}));
}

TEST_F(InvokeTest, RunsAfterTheDelayWithDefaultArguments) {
    EXPECT_TRUE(Invoke(*caller, "Step", 0.5));
    // 20 steps of 0.02 make 0.4 s, short of the 0.5 s delay; 10 more reach 0.6 s. Step then runs
    // once, with n = 2 from its registration.
    for (int i = 0; i < 20; ++i) runtime.Step(0.02);  // 0.4 s
    EXPECT_TRUE(caller->log.empty());
    for (int i = 0; i < 10; ++i) runtime.Step(0.02);  // 0.6 s
    EXPECT_EQ(caller->log, (std::vector<std::string>{"Step2"}));
}

TEST_F(InvokeTest, RefusesUnknownMethodsAndMethodsThatNeedArguments) {
    LogCapture capture;
    // Both refusals come straight from Invoke, as false and a logged error, not later when the
    // call would be due. The step afterwards shows that nothing was queued.
    EXPECT_FALSE(Invoke(*caller, "Nope", 0.0));
    EXPECT_FALSE(Invoke(*caller, "Needs", 0.0));
    EXPECT_EQ(capture.Count(LogKind::Error), 2);
    runtime.Step(0.016);
    EXPECT_TRUE(caller->log.empty());
}

TEST_F(InvokeTest, DestroyedBehaviourIsNotCalled) {
    g_fired = 0;
    Invoke(*caller, "Fire", 0.1);
    DestroyImmediate(*caller->GetSceneObject());
    // 0.2 s pass, well beyond the 0.1 s delay. The caller pointer is dangling by now, so the test
    // reads the global counter instead of the log.
    for (int i = 0; i < 10; ++i) runtime.Step(0.02);
    EXPECT_EQ(g_fired, 0);
}

}  // namespace
