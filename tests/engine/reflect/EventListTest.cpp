// Event lists: persistent calls from data, then run-time listeners, in order.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// Points at the running test's journal, and is null between tests. Target's methods write through
// it unchecked, so they may run only between SetUp and TearDown.
std::vector<std::string>* g_journal = nullptr;

class Target : public Object {
public:
    explicit Target(std::string n) : Object(std::move(n)) {}
    Target() = default;
    void Ping() { g_journal->push_back(GetName() + ".Ping"); }
    void Take(bool b) { g_journal->push_back(GetName() + ".Take(" + (b ? "true" : "false") + ")"); }
    void Adopt(Target* other) {
        g_journal->push_back(GetName() + ".Adopt(" + (other ? other->GetName() : "none") + ")");
    }
    void Count(int n, int step) {
        g_journal->push_back(GetName() + ".Count(" + std::to_string(n) + "," + std::to_string(step) + ")");
    }
};

// The default of 10 for step lets a persistent call supply n alone. The other parameters have no
// default and must come from the event or from a constant.
void Describe(TypeBuilder<Target>& t) {
    t.Name("Tests.EventTarget")
        .Method("Ping", &Target::Ping)
        .Method("Take", &Target::Take, {.params = {{"value"}}})
        .Method("Count", &Target::Count, {.params = {{"n"}, {"step", 10}}})
        .Method("Adopt", &Target::Adopt, {.params = {{"other"}}});
}

// Adds nothing to its base; it exists to show that a derived list is still recognised as an event
// list field.
class ClickAfter : public EventList<bool> {};

struct EventListTest : ::testing::Test {
    void SetUp() override {
        TypeRegistry::Global().Register<Target>(Describe);
        g_journal = &journal;
    }
    void TearDown() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

// Calls and listeners are added alternately on purpose: the result has to be grouped by kind, and
// by order of adding within each kind.
TEST_F(EventListTest, PersistentCallsRunInOrderThenListenersInOrder) {
    Target a("a"), b("b");
    EventList<> list;
    list.AddListener([&] { journal.push_back("listener1"); });
    list.AddPersistentCall({Ref<Object>(&a), "Ping", std::nullopt});
    const ListenerId second = list.AddListener([&] { journal.push_back("listener2"); });
    list.AddPersistentCall({Ref<Object>(&b), "Count", Value(3)});  // constant argument, default for the rest
    list.AddListener([&] { journal.push_back("listener3"); });

    list.Invoke();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Ping", "b.Count(3,10)", "listener1", "listener2", "listener3"}));

    journal.clear();
    EXPECT_TRUE(list.RemoveListener(second));
    // An id works once; removing it again reports false.
    EXPECT_FALSE(list.RemoveListener(second));
    list.RemoveAllListeners();  // run-time listeners only
    list.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Ping", "b.Count(3,10)"}));
    EXPECT_EQ(list.ListenerCount(), 0u);
}

TEST_F(EventListTest, TypedListPassesItsArgumentUnlessTheCallHasAConstant) {
    Target a("a"), b("b");
    ClickAfter list;  // a class derived from EventList<bool>, as designers' lists are
    // With no constant, a receives the event's true, while b's constant false wins over it. Ping
    // takes no parameters, so the event's argument is dropped for that call.
    list.AddPersistentCall({Ref<Object>(&a), "Take", std::nullopt});
    list.AddPersistentCall({Ref<Object>(&b), "Take", Value(false)});
    list.AddPersistentCall({Ref<Object>(&b), "Ping", std::nullopt});
    bool seen = false;
    list.AddListener([&](bool v) { seen = v; });
    list.Invoke(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Take(true)", "b.Take(false)", "b.Ping"}));
    EXPECT_TRUE(seen);
    EXPECT_EQ(FieldTypeOf<ClickAfter>().kind, FieldKind::EventList);
}

TEST_F(EventListTest, ObjectArgumentsPassAsReferences) {
    Target a("a"), b("b");
    EventList<Target*> list;
    list.AddPersistentCall({Ref<Object>(&a), "Adopt", std::nullopt});            // the event's object
    list.AddPersistentCall({Ref<Object>(&a), "Adopt", Value(Ref<Target>(&a))});  // a constant one
    Target* seen = nullptr;
    list.AddListener([&](Target* t) { seen = t; });
    list.Invoke(&b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Adopt(b)", "a.Adopt(a)"}));
    EXPECT_EQ(seen, &b);
    // Capturing starts before the bad call is added, so its error is counted whether adding or
    // invoking logs it. Invoking with null must add no error of its own, which leaves exactly one.
    LogCapture capture;
    list.AddPersistentCall({Ref<Object>(&a), "Adopt", Value(3)});  // not an object: refused with a line
    list.Invoke(nullptr);
    EXPECT_EQ(capture.Count(LogKind::Error), 1);
}

// A round runs the listeners that were there when it began. Round 1 runs the first listener and
// the one it removes, but not the one it adds. Round 2 runs the first and that addition, while the
// listener added during round 2 would wait for a third.
TEST_F(EventListTest, ListenersMayChangeTheListWhileItRuns) {
    EventList<int> list;
    // Captured by reference because the first listener is created before this id is assigned.
    ListenerId later;
    list.AddListener([&](int v) {
        journal.push_back("first " + std::to_string(v));
        list.RemoveListener(later);
        list.AddListener([&](int) { journal.push_back("added"); });
    });
    later = list.AddListener([&](int) { journal.push_back("removed but already in this round"); });
    list.Invoke(1);
    list.Invoke(2);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "first 1");
    EXPECT_EQ(journal[2], "first 2");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "added"),
              1);  // the first round's addition ran in round 2
}

TEST_F(EventListTest, GoneTargetsAreSkippedAndUnknownMethodsLogged) {
    EventList<> list;
    {
        // Destroyed at the end of the block while the list still refers to it. Its call must then
        // be passed over without touching the object.
        Target gone("gone");
        list.AddPersistentCall({Ref<Object>(&gone), "Ping", std::nullopt});
    }
    Target a("a");
    // Placed before the valid Ping to show that an unknown method logs an error without stopping
    // the calls after it.
    list.AddPersistentCall({Ref<Object>(&a), "Nope", std::nullopt});
    list.AddPersistentCall({Ref<Object>(&a), "Ping", std::nullopt});
    LogCapture capture;
    list.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Ping"}));
    EXPECT_TRUE(capture.Contains("has no method 'Nope'", LogKind::Error));
}

}  // namespace
