/*
 * Exercises the event bus, where each event class has a single shared instance holding an ordered
 * list of delegates. Most tests add recording handlers, call Invoke and compare the recorded names
 * with the expected order. They cover duplicates, changes to the list from inside a handler, a
 * handler that throws, and arguments. Because the instances outlive a test, the fixture clears
 * their listeners before each one.
 */
#include "framework/core/eventbus/EventBus.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::DesignPatterns {

// Reaches the hub's private Bind, which Get never calls twice for a type.
struct EventBusHubAccess {
    // Get binds a class only on first use, so a second registration can be provoked only by
    // calling Bind directly.
    template <typename E>
    static BaseEventBusAction& Bind(EventBus::EventBusHub& hub) {
        return hub.Bind<E>();
    }
};

}  // namespace BrisvaneTools::Core::DesignPatterns

namespace match_events {
// Kept in a named namespace because the log message under test contains the qualified name,
// written with a dot.
struct Kickoff : BrisvaneTools::Core::DesignPatterns::EventBus::EventBusAction<> {};
}  // namespace match_events

namespace {

using namespace BrisvaneTools::Core::DesignPatterns;

// Listeners are kept per class, so Ping and Pong stay separate although both derive from the same
// base.
struct Ping : EventBus::EventBusAction<> {};
struct Pong : EventBus::EventBusAction<> {};
struct Score : EventBus::EventBusAction<int> {};
struct Named : EventBus::EventBusAction<std::string> {};

// Each test works on its own event classes' listeners; start them clean.
class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closures made by Record hold the fixture's address, so any left by an earlier test must
        // go before something invokes them.
        EventBus::Get<Ping>().RemoveAllListener();
        EventBus::Get<Pong>().RemoveAllListener();
        EventBus::Get<Score>().RemoveAllListener();
        EventBus::Get<Named>().RemoveAllListener();
    }
    std::vector<std::string> calls;
    // Each call wraps a new closure and so gives a delegate unequal to earlier ones, even for the
    // same name. To remove a handler, keep the delegate that was added.
    Delegate<> Record(std::string name) {
        return Delegate<>([this, name] { calls.push_back(name); });
    }
};

TEST_F(EventBusTest, OneInstancePerEventClass) {
    EXPECT_EQ(&EventBus::Get<Ping>(), &EventBus::Get<Ping>());
    EXPECT_EQ(&EventBus::Get<Ping>(), &EventBus::Hub().Get<Ping>());
    EXPECT_NE(static_cast<BaseEventBusAction*>(&EventBus::Get<Ping>()),
              static_cast<BaseEventBusAction*>(&EventBus::Get<Pong>()));

    EventBus::Get<Ping>().AddListener(Record("ping"));
    EventBus::Get<Pong>().Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, BindingARegisteredClassKeepsItsInstanceAndLogs) {
    // This Get performs the first registration, which makes the Bind below the second one.
    auto& kickoff = EventBus::Get<match_events::Kickoff>();
    engine::LogCapture log;
    BaseEventBusAction& again = EventBusHubAccess::Bind<match_events::Kickoff>(EventBus::Hub());
    // The repeated Bind returns the existing instance, so references already held and their
    // listeners stay valid.
    EXPECT_EQ(&again, static_cast<BaseEventBusAction*>(&kickoff));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "EventBusAction already registered for type match_events.Kickoff");
    EXPECT_EQ(&EventBus::Get<match_events::Kickoff>(), &kickoff);
}

// Handler-list operations and the calls one Invoke then makes.
struct ListCase {
    const char* name;
    std::vector<std::string> ops;  // "+x" adds handler x, "-x" removes it, "clear" removes all
    std::vector<std::string> expected;
};

TEST_F(EventBusTest, ListenerListsBehaveAsMulticastLists) {
    const std::vector<ListCase> cases = {
        {"empty list calls nothing", {}, {}},
        {"order added", {"+a", "+b", "+c"}, {"a", "b", "c"}},
        {"added twice is called twice", {"+a", "+a"}, {"a", "a"}},
        {"added twice removed once is called once", {"+a", "+a", "-a"}, {"a"}},
        {"remove takes the last occurrence", {"+a", "+b", "+a", "-a"}, {"a", "b"}},
        {"removing an absent handler changes nothing", {"+a", "-b"}, {"a"}},
        {"remove all", {"+a", "+b", "clear"}, {}},
        {"add after remove all", {"+a", "clear", "+b"}, {"b"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ping& ping = EventBus::Get<Ping>();
        ping.RemoveAllListener();
        calls.clear();
        // Holds one delegate per name for the length of a case. Calling Record again for "-a"
        // would give a different identity, and RemoveListener would find no match.
        std::map<std::string, Delegate<>> handlers;
        for (const std::string& op : c.ops) {
            if (op == "clear") {
                ping.RemoveAllListener();
                continue;
            }
            const std::string id = op.substr(1);
            if (!handlers.count(id)) handlers.emplace(id, Record(id));
            if (op[0] == '+')
                ping.AddListener(handlers.at(id));
            else
                ping.RemoveListener(handlers.at(id));
        }
        ping.Invoke();
        // For "+a +b +a -a" the list a, b, a loses its last a and gives a, b. Removing the first
        // one would give b, a.
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EventBusTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    Ping& ping = EventBus::Get<Ping>();
    Delegate<> late = Record("late");
    // Declared before it is assigned so that the closure can capture it by reference. By the time
    // the handler runs, self holds the very delegate that was added.
    Delegate<> self;
    self = Delegate<>([&] {
        calls.push_back("self");
        ping.RemoveListener(self);
        ping.AddListener(late);
    });
    ping.AddListener(Record("before"));
    ping.AddListener(self);
    ping.AddListener(Record("after"));

    ping.Invoke();
    // The removal does not make the loop skip "after", and "late" waits although it was added
    // before the loop ended.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after"}));
    calls.clear();
    ping.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "late"}));
}

TEST_F(EventBusTest, ClearingDuringInvokeStillFinishesThatInvoke) {
    Ping& ping = EventBus::Get<Ping>();
    ping.AddListener(Delegate<>([&] {
        ping.RemoveAllListener();
        calls.push_back("clearer");
    }));
    ping.AddListener(Record("next"));
    ping.Invoke();
    // The list is empty by now, so this call adds nothing to the two names recorded by the first.
    ping.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer", "next"}));
}

TEST_F(EventBusTest, AFailingHandlerStopsThatInvokeOnly) {
    Ping& ping = EventBus::Get<Ping>();
    bool fail = true;
    ping.AddListener(Record("first"));
    ping.AddListener(Delegate<>([&] {
        if (fail) throw std::runtime_error("boom");
    }));
    ping.AddListener(Record("last"));

    engine::LogCapture log;
    ping.Invoke();
    // Invoke catches the exception and logs it instead of passing it on, but the handlers behind
    // the failing one are not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("boom", engine::LogKind::Exception));

    fail = false;
    calls.clear();
    ping.Invoke();
    // The failure removed no listener: all three run again in their old order.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

struct Tally {
    int total = 0;
    void Add(int n) { total += n; }
};

TEST_F(EventBusTest, ArgumentReachesEveryHandler) {
    Tally tally;
    std::vector<std::string> names;
    EventBus::Get<Score>().AddListener(Delegate<int>::Bind(&tally, &Tally::Add));
    EventBus::Get<Score>().AddListener(Delegate<int>::Bind(&tally, &Tally::Add));
    EventBus::Get<Named>().AddListener(
        Delegate<std::string>([&](const std::string& s) { names.push_back(s); }));

    EventBus::Get<Score>().Invoke(20);
    // A newly bound delegate equals the added ones, since object and method match. It removes one
    // of the two entries.
    EventBus::Get<Score>().RemoveListener(Delegate<int>::Bind(&tally, &Tally::Add));
    EventBus::Get<Score>().Invoke(1);
    EventBus::Get<Named>().Invoke("goal");

    // Two handlers add 20 each, then the one left adds 1: 20 + 20 + 1 = 41.
    EXPECT_EQ(tally.total, 41);
    EXPECT_EQ(names, std::vector<std::string>{"goal"});
}

}  // namespace
