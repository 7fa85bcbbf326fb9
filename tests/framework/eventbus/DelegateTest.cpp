/*
 * Checks the two properties that listener lists rely on: delegates compare by what they call, and
 * calling one without a target does nothing. Free functions, methods bound to an object and
 * closures are each compared and called. A method can also be bound through an engine::Ref, and
 * the delegate then checks at call time whether the object still exists.
 */
#include "framework/core/eventbus/Delegate.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {

using BrisvaneTools::Core::DesignPatterns::Delegate;

// Shared by the whole process, so a test that counts calls sets it to zero first.
int g_calls = 0;
void FreeHandler() {
    ++g_calls;
}
void OtherFreeHandler() {}

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
    void Add(int n) { hits += n; }
};

TEST(Delegate, IdentityDecidesEquality) {
    Counter a, b;
    auto lambda = [] {};
    Delegate<> wrapped(lambda);
    // A copy keeps the identity of its closure, which is what lets a stored copy be used for
    // removal later.
    const Delegate<> copy = wrapped;

    EXPECT_EQ(Delegate<>(&FreeHandler), Delegate<>(&FreeHandler));
    EXPECT_NE(Delegate<>(&FreeHandler), Delegate<>(&OtherFreeHandler));
    EXPECT_EQ(Delegate<>::Bind(&a, &Counter::Hit), Delegate<>::Bind(&a, &Counter::Hit));
    EXPECT_NE(Delegate<>::Bind(&a, &Counter::Hit), Delegate<>::Bind(&b, &Counter::Hit));
    EXPECT_NE(Delegate<>::Bind(&a, &Counter::Hit), Delegate<>::Bind(&a, &Counter::Other));
    EXPECT_EQ(copy, wrapped);
    // Wrapping the same closure again makes a different handler, as a new delegate would.
    EXPECT_NE(Delegate<>([&a] { a.Hit(); }), Delegate<>([&a] { a.Hit(); }));
    EXPECT_EQ(Delegate<>(), Delegate<>());
    EXPECT_NE(Delegate<>(), Delegate<>(&FreeHandler));
}

TEST(Delegate, CallsItsTargetAndEmptyCallsNothing) {
    Counter counter;
    g_calls = 0;
    Delegate<>{&FreeHandler}();
    Delegate<>::Bind(&counter, &Counter::Hit)();
    Delegate<int>::Bind(&counter, &Counter::Add)(4);
    Delegate<>()();
    Delegate<>::Bind<Counter>(nullptr, &Counter::Hit)();
    EXPECT_EQ(g_calls, 1);
    // One from Hit and four from Add; the empty and null-bound delegates add nothing.
    EXPECT_EQ(counter.hits, 5);
    EXPECT_FALSE(Delegate<>::Bind<Counter>(nullptr, &Counter::Hit));
}

struct Listener : engine::Object {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(Delegate, ABoundRefSkipsATargetThatIsGone) {
    auto listener = std::make_unique<Listener>();
    const engine::Ref<Listener> ref(listener.get());
    const auto viaRef = Delegate<>::Bind(ref, &Listener::Hit);
    // Binding by reference or by raw pointer gives equal delegates for the same object and method.
    EXPECT_EQ(viaRef, Delegate<>::Bind(listener.get(), &Listener::Hit));
    viaRef();
    EXPECT_EQ(listener->hits, 1);

    listener.reset();
    viaRef();  // nothing to call, and nothing touched
    // Binding a reference whose object is already gone gives an empty delegate from the start.
    EXPECT_FALSE(Delegate<>::Bind(ref, &Listener::Hit));
}

}  // namespace
