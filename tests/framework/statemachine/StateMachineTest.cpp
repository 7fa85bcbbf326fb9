/*
 * Checks a state machine component against states that log the calls they receive. The fixture
 * builds one scene object with three states and then the machine, and each test drives them
 * directly or through a runtime step and compares the shared call log with the expected sequence.
 * SetUp must run first, because it empties the log and fixes the order of the states that the
 * tests index.
 */
#include "framework/core/statemachine/StateMachineComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace BrisvaneTools::Core::DesignPatterns;

// Shared by all the states so that order across them can be checked, such as idle.End before
// chase.Start.
std::vector<std::string> g_calls;

class Keeper : public StateMachineComponent<Keeper> {};

// Records every call as "<name>.<step>".
class Logged : public State<Keeper> {
public:
    std::string name = "logged";

protected:
    void StartState() override {
        // The base step still runs, so the override adds a log line without replacing it; Logged
        // keeps no active flag of its own.
        State::StartState();
        g_calls.push_back(name + ".Start");
    }
    void EndState() override {
        State::EndState();
        g_calls.push_back(name + ".End");
    }
    void UpdateState() override { g_calls.push_back(name + ".Update"); }
    void PhysicsUpdateState() override { g_calls.push_back(name + ".Physics"); }
    void PostUpdateState() override { g_calls.push_back(name + ".Post"); }
};
class Idle : public Logged {};
class Chase : public Logged {};
// Derives from Chase so that a lookup accepting subclasses would find a Sprint when asked for
// Chase; the exact-class test depends on this.
class Sprint : public Chase {};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        object = engine::SceneObject::Create("keeper");
        // Sprint goes in ahead of Chase to make that wrong match possible. The machine is added
        // after the states, and it is expected to list all three without any AddState call.
        sprint = Named<Sprint>("sprint");
        idle = Named<Idle>("idle");
        chase = Named<Chase>("chase");
        machine = object->AddComponent<Keeper>();
    }

    template <class S>
    S* Named(const char* name) {
        S* s = object->AddComponent<S>();
        // The name is set once the component exists, so a call made during AddComponent would be
        // logged under the default "logged".
        s->name = name;
        return s;
    }

    engine::Runtime runtime;
    engine::SceneObject* object = nullptr;
    Sprint* sprint = nullptr;
    Idle* idle = nullptr;
    Chase* chase = nullptr;
    Keeper* machine = nullptr;
};

TEST_F(StateMachineTest, CreationListsTheObjectsStatesInComponentOrder) {
    ASSERT_EQ(machine->States().size(), 3u);
    EXPECT_EQ(machine->States()[0].Get(), sprint);
    EXPECT_EQ(machine->States()[1].Get(), idle);
    EXPECT_EQ(machine->States()[2].Get(), chase);
    EXPECT_EQ(machine->State(), nullptr);
    for (const auto& s : machine->States()) {
        EXPECT_EQ(s->Context(), machine);
        EXPECT_FALSE(s->Activate());
    }
    // Creating the machine starts nothing: a state becomes current only on request.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StateMachineTest, GetStateMatchesTheExactClassOnly) {
    EXPECT_EQ(machine->GetState(typeid(Chase)), chase);  // not the Sprint listed before it
    EXPECT_EQ(machine->GetState<Sprint>(), sprint);
    EXPECT_EQ(machine->GetState<Idle>(), idle);
    // A base class of the listed states gives null, and so does the machine's own class.
    EXPECT_EQ(machine->GetState(typeid(Logged)), nullptr);
    EXPECT_EQ(machine->GetState(typeid(State<Keeper>)), nullptr);
    EXPECT_EQ(machine->GetState(typeid(Keeper)), nullptr);
}

TEST_F(StateMachineTest, SwitchingEndsTheOldStateAndStartsTheNew) {
    machine->SwitchToState<Idle>();
    machine->SwitchToState<Idle>();  // already current: nothing
    machine->SwitchToState(chase);
    machine->SwitchToState(typeid(Logged));  // no state of exactly that class: nothing
    EXPECT_EQ(machine->State(), chase);
    EXPECT_TRUE(chase->Activate());
    EXPECT_FALSE(idle->Activate());

    idle->DisableState();  // not current, still ends the current one
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_FALSE(chase->Activate());
    machine->SwitchToState(nullptr);  // none is current already

    sprint->EnableState();
    EXPECT_EQ(machine->State(), sprint);
    // Seven calls leave five entries: the repeated Idle, the Logged lookup and the null switch add
    // none, while disabling idle adds chase.End.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.Start", "idle.End", "chase.Start", "chase.End",
                                                 "sprint.Start"}));
}

TEST_F(StateMachineTest, OnlyTheCurrentStateReceivesTheFrameSteps) {
    runtime.Step(0.02);
    EXPECT_TRUE(g_calls.empty());

    idle->EnableState();
    // Drops idle.Start, so the comparison below sees the frame steps alone.
    g_calls.clear();
    runtime.Step(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.Physics", "idle.Update", "idle.Post"}));
}

TEST_F(StateMachineTest, AddAndRemoveChangeTheListOnly) {
    // Adding does not look for duplicates: idle is already at index 1 and now also takes index 3.
    machine->AddState(*idle);
    ASSERT_EQ(machine->States().size(), 4u);
    EXPECT_EQ(machine->States()[3].Get(), idle);

    idle->EnableState();
    machine->RemoveState(*idle);  // the first occurrence; still current, not ended
    ASSERT_EQ(machine->States().size(), 3u);
    // From sprint, idle, chase, idle the first idle goes, which leaves sprint, chase, idle.
    EXPECT_EQ(machine->States()[1].Get(), chase);
    EXPECT_EQ(machine->States()[2].Get(), idle);
    EXPECT_EQ(machine->State(), idle);
    EXPECT_TRUE(idle->Activate());
    EXPECT_EQ(g_calls, std::vector<std::string>{"idle.Start"});
}

TEST_F(StateMachineTest, ADestroyedStateIsSkippedButStaysListed) {
    chase->EnableState();
    engine::DestroyImmediate(*chase);
    // Clears chase.Start and anything the destruction logged, so the test takes no view on whether
    // destroying a state ends it.
    g_calls.clear();
    runtime.Step(0.02);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_EQ(machine->GetState<Chase>(), nullptr);
    // The dead entry keeps its place, so code that walks the list must expect a reference that no
    // longer leads to a state.
    EXPECT_EQ(machine->States().size(), 3u);

    idle->EnableState();  // the gone state is not ended again
    EXPECT_EQ(g_calls, std::vector<std::string>{"idle.Start"});
}

}  // namespace
