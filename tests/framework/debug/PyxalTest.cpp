// The inspector registry: subscriptions, what a scan lists and in which order, and
// components destroyed while subscribed.
#include "framework/debug/Pyxal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/Dummy.h"

namespace {

using namespace BrisvaneTools::Pyxal;
using Command = Pyxal::Command;

// Registered, but nothing marked.
class Quiet : public engine::Behaviour {
public:
    float speed = 1.0f;
    void Run() {}
};

// Registers the field and the method without attaching a marker to either, so a scan finds a
// described type that has nothing to list.
void DescribeQuiet(engine::TypeBuilder<Quiet>& t) {
    t.Name("PyxalTest.Quiet")
        .Base<engine::Behaviour>()
        .Field("speed", &Quiet::speed)
        .Method("Run", &Quiet::Run);
}

// Never passed to the TypeRegistry, unlike Quiet, so the scan also meets a component whose own
// class has no description.
class Unregistered : public engine::Behaviour {};

std::vector<std::string> FieldNames(const Pyxal::Minion& m) {
    std::vector<std::string> out;
    for (const auto& f : m.fields) out.push_back(f.field);
    return out;
}

std::vector<std::string> MethodNames(const Pyxal::Minion& m) {
    std::vector<std::string> out;
    for (const auto& r : m.methods) out.push_back(r.info->name);
    return out;
}

// Subscriptions and records are static state shared by all the tests, so the fixture empties them
// both before and after each one.
class PyxalTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDebugTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<Quiet>(DescribeQuiet);
        Pyxal::Clear();
        // Clear empties only the subscriptions. Scanning an empty list is what discards the
        // records left by an earlier scan, so both calls are needed.
        Pyxal::Scan({});
    }
    void TearDown() override {
        Pyxal::Clear();
        Pyxal::Scan({});
    }
    void Rescan() {
        // Scan also drops destroyed components from the subscription list, so it is given a
        // separate copy and not the list it may be changing.
        const auto copy = Pyxal::monos();
        Pyxal::Scan(copy);
    }
    template <class T>
    T* Make(const char* name) {
        return engine::SceneObject::Create(name)->AddComponent<T>();
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so the registry
    // is emptied while the runtime still exists.
    engine::Runtime runtime;
};

TEST(PyxalCommand, EachConstructorSetsOnlyItsOwnFields) {
    struct Case {
        const char* what;
        Command command;
        std::string description;
        std::int32_t stepInt;
        Pyxal::IntRange rangeInt;
        float stepFloat;
        engine::Vector2 rangeFloat;
    };
    // Each row spells out the whole expected state, so a constructor that also writes another
    // field fails. The literal types pick the overload: 2 sets the int step, 0.5f the float step.
    const Case cases[] = {
        {"none", Command(), "", 0, {}, 0.0f, {}},
        {"description", Command("OnActiveChange"), "OnActiveChange", 0, {}, 0.0f, {}},
        {"int step", Command(2), "", 2, {}, 0.0f, {}},
        {"int range", Command(-10, 10), "", 0, {-10, 10}, 0.0f, {}},
        {"float step", Command(0.5f), "", 0, {}, 0.5f, {}},
        {"float range", Command(0.0f, 25.0f), "", 0, {}, 0.0f, {0.0f, 25.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command.description, c.description);
        EXPECT_EQ(c.command.stepInt, c.stepInt);
        EXPECT_EQ(c.command.rangeInt, c.rangeInt);
        EXPECT_EQ(c.command.stepFloat, c.stepFloat);
        EXPECT_EQ(c.command.rangeFloat, c.rangeFloat);
    }
}

TEST_F(PyxalTest, SubscriptionsKeepOrderWithoutDuplicates) {
    auto* a = Make<Quiet>("a");
    auto* b = Make<Quiet>("b");
    Pyxal::Subscribe(a);
    Pyxal::Subscribe(b);
    // The repeated subscription neither adds an entry nor moves a, which stays in front of b, and
    // the null one is ignored. Four calls therefore leave two entries.
    Pyxal::Subscribe(a);
    Pyxal::Subscribe(nullptr);
    ASSERT_EQ(Pyxal::monos().size(), 2u);
    EXPECT_EQ(Pyxal::monos()[0].Get(), a);
    EXPECT_EQ(Pyxal::monos()[1].Get(), b);

    Pyxal::UnSubscribe(a);
    // The second removal finds nothing and must leave b alone.
    Pyxal::UnSubscribe(a);
    ASSERT_EQ(Pyxal::monos().size(), 1u);
    EXPECT_EQ(Pyxal::monos()[0].Get(), b);
}

TEST_F(PyxalTest, DummyListsMarkedMethodsOfAnyVisibilityAndPublicMarkedFields) {
    auto* dummy = Make<Dummy>("dummy");  // subscribes itself
    ASSERT_EQ(Pyxal::monos().size(), 1u);
    Rescan();
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    const Pyxal::Minion& m = Pyxal::minions()[0];
    EXPECT_EQ(m.mono.Get(), dummy);
    // The private Whisper is listed; the private field `secret` and the unmarked `plain` are not.
    EXPECT_EQ(MethodNames(m), (std::vector<std::string>{"Ping", "Configure", "Shout", "Whisper"}));
    EXPECT_EQ(FieldNames(m),
              (std::vector<std::string>{"speed", "step", "ratio", "level", "count", "score", "title",
                                        "active", "mood", "offset", "position", "tint", "tags"}));
    // The indices follow the order asserted above: 0 is speed, 3 is level and 7 is active. Adding
    // or moving a marked field in Dummy shifts them.
    EXPECT_EQ(m.fields[0].attribute.rangeFloat, engine::Vector2(0.0f, 25.0f));
    EXPECT_EQ(m.fields[3].attribute.rangeInt, (Pyxal::IntRange{-10, 10}));
    EXPECT_EQ(m.fields[7].attribute.description, "OnActiveChange");
    EXPECT_EQ(m.methods[0].attribute.description, "Counts and logs a ping");
}

TEST_F(PyxalTest, InheritedMembersAreListedAndAnOverrideOnceWithTheBaseMarker) {
    auto* d2 = Make<Dummy2>("dummy2");
    Rescan();
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    const Pyxal::Minion& m = Pyxal::minions()[0];
    EXPECT_EQ(MethodNames(m),
              (std::vector<std::string>{"Ping", "Configure", "Shout", "Whisper", "ResetAll"}));
    // Index 2 is Shout. The override keeps the place and the description of the base entry, while
    // ResetAll, new in Dummy2, comes after the inherited methods.
    EXPECT_EQ(m.methods[2].attribute.description, "Logs the title as a warning");
    EXPECT_EQ(FieldNames(m).back(), "bonus");
    // Thirteen fields come from Dummy, and bonus is the fourteenth.
    EXPECT_EQ(m.fields.size(), 14u);

    // The listed Shout is the override: invoking it runs Dummy2's body.
    engine::LogCapture capture;
    m.methods[2].info->Invoke(static_cast<engine::Object*>(d2), {});
    EXPECT_EQ(d2->shouts, 1);
}

TEST_F(PyxalTest, MethodRecordsInvokeWithArgumentsAndDefaults) {
    auto* dummy = Make<Dummy>("dummy");
    Rescan();
    // Configure is second in the listing order, after Ping. The pointer leads to the reflected
    // method, which can be invoked without knowing the class.
    const engine::MethodInfo* configure = Pyxal::minions()[0].methods[1].info;
    ASSERT_EQ(configure->params.size(), 7u);
    EXPECT_EQ(configure->params[0].name, "loud");
    ASSERT_TRUE(configure->params[0].defaultValue);
    // A parameter may lack a default: the first one has it, the third does not, and a caller has
    // to supply the latter.
    EXPECT_FALSE(configure->params[2].defaultValue);

    // Arguments are matched by position, one for each of the seven parameters. The enum travels as
    // its 32-bit integer value.
    const engine::Value args[] = {false,
                                  2,
                                  1.5f,
                                  std::string("hi"),
                                  engine::Vector2(1, 2),
                                  engine::Vector3(1, 2, 3),
                                  static_cast<std::int32_t>(Dummy::Mood::Loud)};
    ASSERT_TRUE(configure->Invoke(static_cast<engine::Object*>(dummy), args));
    // The target writes down what it received, which proves both order and conversion. The final 2
    // is Mood::Loud as a number.
    EXPECT_EQ(dummy->lastConfigure, "false 2 1.5 hi (1.00, 2.00) (1.00, 2.00, 3.00) 2");
}

TEST_F(PyxalTest, RecordsFollowTheGivenOrderAndOnlyMarkedComponentsGetOne) {
    auto* quiet = Make<Quiet>("quiet");
    auto* lone = Make<Unregistered>("unregistered");
    // Both dummies subscribe themselves when made, so the subscription order is d2, d1, quiet,
    // lone. Dummy2 is made first so that creation order, not class or name, explains the order of
    // the records.
    auto* d2 = Make<Dummy2>("second");
    auto* d1 = Make<Dummy>("first");
    Pyxal::Subscribe(quiet);
    Pyxal::Subscribe(lone);
    Rescan();
    // Four components are scanned, but Quiet has no marked member and Unregistered no description,
    // so neither gets a record.
    ASSERT_EQ(Pyxal::minions().size(), 2u);
    EXPECT_EQ(Pyxal::minions()[0].mono.Get(), d2);
    EXPECT_EQ(Pyxal::minions()[1].mono.Get(), d1);

    // Every scan starts from nothing.
    const engine::Ref<engine::Component> only[] = {engine::Ref<engine::Component>(d1)};
    // d2 is still subscribed, yet its record goes away: the argument decides what is listed, not
    // the subscriptions.
    Pyxal::Scan(only);
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    EXPECT_EQ(Pyxal::minions()[0].mono.Get(), d1);
    EXPECT_EQ(Pyxal::minions()[0].methods.size(), 4u);

    // Clear forgets the subscriptions, not the records.
    Pyxal::Clear();
    EXPECT_TRUE(Pyxal::monos().empty());
    EXPECT_EQ(Pyxal::minions().size(), 1u);
}

TEST_F(PyxalTest, GetMinionAppendsAnEmptyRecordOnce) {
    auto* quiet = Make<Quiet>("quiet");
    // Asking for a record creates one even for a component that a scan would leave out.
    Pyxal::GetMinion(*quiet);
    // Field reuses the record made above, so the count stays at one. The range comes from the
    // Command passed here, since speed carries no marker.
    Pyxal::Field(*quiet, "speed", Command(1.0f, 2.0f));
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    ASSERT_EQ(Pyxal::minions()[0].fields.size(), 1u);
    EXPECT_EQ(Pyxal::minions()[0].fields[0].attribute.rangeFloat, engine::Vector2(1.0f, 2.0f));
    EXPECT_TRUE(Pyxal::minions()[0].methods.empty());
}

// A component destroyed without unsubscribing is skipped and dropped, never read.
TEST_F(PyxalTest, DestroyedComponentsAreSkippedAndDroppedAtTheNextScan) {
    auto* kept = Make<Dummy>("kept");
    auto* quiet = Make<Quiet>("quiet");  // never unsubscribes itself
    auto* gone = Make<Dummy2>("gone");
    Pyxal::Subscribe(quiet);
    const auto copy = Pyxal::monos();  // the window's copy, taken before the destructions
    // Two ways to go are covered: one component destroyed at once, and a whole scene object passed
    // to Destroy, with a Step run before the scan.
    runtime.DestroyImmediate(*quiet);
    engine::Destroy(*gone->GetSceneObject());
    runtime.Step(0.02);

    // The copy still holds three references, two of them to destroyed components. The scan must
    // skip those and also prune the registry's own list, which the copy does not share.
    Pyxal::Scan(copy);
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    EXPECT_EQ(Pyxal::minions()[0].mono.Get(), kept);
    ASSERT_EQ(Pyxal::monos().size(), 1u);
    EXPECT_EQ(Pyxal::monos()[0].Get(), kept);
}

}  // namespace
