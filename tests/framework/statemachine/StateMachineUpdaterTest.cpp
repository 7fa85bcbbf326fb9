/*
 * Checks the object that passes the runtime's frame steps on to subscribed delegates. The fixture
 * registers the startup step, starts the runtime and then takes the instance, in that order. The
 * tests subscribe delegates that record a name, step the runtime and compare the names, also when
 * handlers change the list during a raise or throw.
 */
#include "framework/core/statemachine/StateMachineUpdater.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "framework/core/statemachine/StateMachineTypes.h"

namespace {

using BrisvaneTools::Core::DesignPatterns::Delegate;
using BrisvaneTools::Core::DesignPatterns::StateMachineUpdater;

class StateMachineUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrisvaneTools::Core::DesignPatterns::RegisterStateMachineStartup();
        runtime.Start();
        // Read right after Start with no frame stepped, so the updater has to exist by the time
        // Start returns.
        updater = StateMachineUpdater::Instance();
        ASSERT_NE(updater, nullptr);
    }
    Delegate<> Record(std::string name) {
        // The name is captured by value because the delegate outlives the parameter; the fixture
        // is captured by pointer and must outlive the delegate.
        return Delegate<>([this, name] { calls.push_back(name); });
    }

    engine::Runtime runtime;
    StateMachineUpdater* updater = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StateMachineUpdaterTest, ExistsBeforeTheFirstSceneAndSurvivesSceneChanges) {
    EXPECT_EQ(updater->GetSceneObject()->GetName(), "BrisvaneTools.Core.DesignPatterns.StateMachineUpdater");
    EXPECT_TRUE(updater->GetSceneObject()->GetScene()->IsPersistent());
}

TEST_F(StateMachineUpdaterTest, RaisesEachStepToItsSubscribers) {
    updater->AddOnUpdate(Record("update"));
    updater->AddOnPhysicsUpdate(Record("physics"));
    updater->AddOnPostUpdate(Record("post"));
    runtime.Step(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "update", "post"}));
}

TEST_F(StateMachineUpdaterTest, HandlersMayUnsubscribeWhileRaised) {
    Delegate<> once;
    // The variable exists before the lambda, which captures it by reference: when the handler runs
    // it finds the assigned delegate there, where a copy would have been the empty one.
    once = Delegate<>([&] {
        calls.push_back("once");
        updater->RemoveOnUpdate(once);
        updater->AddOnUpdate(Record("added"));
    });
    const Delegate<> each = Record("each");
    updater->AddOnUpdate(once);
    updater->AddOnUpdate(each);
    runtime.Step(0.02);
    runtime.Step(0.02);
    updater->RemoveOnUpdate(each);
    runtime.Step(0.02);
    // Frame one gives once and each, because a handler added during a raise waits for the next
    // one. Frame two gives each and added, and frame three, with each removed, only added.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "each", "each", "added", "added"}));
}

TEST_F(StateMachineUpdaterTest, AFailingHandlerIsLoggedAndTheNextFrameRaisesAgain) {
    updater->AddOnUpdate(Delegate<>([] { throw std::runtime_error("state blew up"); }));
    updater->AddOnUpdate(Record("after"));
    engine::LogCapture log;
    runtime.Step(0.02);
    runtime.Step(0.02);
    // The exception ends that frame's raise, so the handler behind the failing one is reached in
    // neither step.
    EXPECT_TRUE(calls.empty());
    // Two frames give two exceptions: a handler that throws stays subscribed.
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 2);
    EXPECT_TRUE(log.Contains("StateMachineUpdater.OnUpdate"));
}

}  // namespace
