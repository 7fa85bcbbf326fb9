/*
 * Covers identifiers, elements and stores without any saving. An element queues its callbacks
 * until Initialize and runs later ones immediately, while a store searches and initialises its
 * elements in list order. The elements here belong to the tests, and the store only refers to
 * them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/core/datastores/Element.h"
#include "framework/core/datastores/Guid.h"
#include "framework/core/datastores/Store.h"

namespace {

using namespace BrisvaneTools::Core::DesignPatterns;

TEST(Guid, NewIdentifiersAreHyphenatedHexAndDistinct) {
    // The fixed 4 and the [89ab] are the version and variant marks of a random UUID. Only lower
    // case passes.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so 200 entries mean that no identifier came twice.
    EXPECT_EQ(seen.size(), 200u);

    const Element fresh;
    EXPECT_TRUE(std::regex_match(fresh.Guid(), shape));
    EXPECT_EQ(fresh.Name(), "Unnamed");
    EXPECT_NE(Element().Guid(), fresh.Guid());
}

TEST(Element, CallbacksWaitForInitializeThenRunAtOnce) {
    Element element;
    std::vector<std::string> order;
    element.AfterInitialization([&] { order.push_back("first"); });
    // An empty callback has to be skipped, because calling an empty std::function throws.
    element.AfterInitialization({});
    element.AfterInitialization([&] {
        order.push_back("second");
        // Registered while the queue runs: the element is initialised already.
        element.AfterInitialization([&] { order.push_back("nested"); });
    });
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(element.IsInitialized());

    element.Initialize();
    EXPECT_TRUE(element.IsInitialized());
    // "nested" comes last because the second callback adds its own name before it registers the
    // nested one.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "nested"}));

    element.AfterInitialization([&] { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late");
    // Nothing was left queued: initialising again runs nothing twice.
    order.clear();
    element.Initialize();
    EXPECT_TRUE(order.empty());
}

TEST(Store, LookupTakesTheFirstExactMatchInListOrder) {
    Element a("guid-a", "Boots"), b("guid-b", "Boots"), c("guid-c", "Gloves");
    Store<Element> store({&a, &b, &c});

    EXPECT_EQ(store.GetElementByName("Boots"), &a);
    EXPECT_EQ(store.GetElementByName("Gloves"), &c);
    // Names are matched with their case, and the lookup below shows that a prefix of an identifier
    // is no match either.
    EXPECT_EQ(store.GetElementByName("boots"), nullptr);
    EXPECT_EQ(store.GetElementByGuid("guid-b"), &b);
    EXPECT_EQ(store.GetElementByGuid("guid"), nullptr);

    std::vector<std::string> initialised;
    // Registered in the order c, a, b, so the expected a, b, c can only come from the store's
    // list.
    for (Element* e : {&c, &a, &b}) e->AfterInitialization([&, e] { initialised.push_back(e->Guid()); });
    store.Initialize();
    EXPECT_EQ(initialised, (std::vector<std::string>{"guid-a", "guid-b", "guid-c"}));
}

TEST(Store, ElementsThatAreGoneAreSkipped) {
    Element kept("kept", "Kept");
    auto gone = std::make_unique<Element>("gone", "Gone");
    Store<Element> store({gone.get(), &kept});
    // Destroys the element while the store still lists it. The store has to notice this, as a
    // plain pointer would now dangle.
    gone.reset();
    EXPECT_EQ(store.GetElementByGuid("gone"), nullptr);
    EXPECT_EQ(store.GetElementByName("Kept"), &kept);
    store.Initialize();
    EXPECT_TRUE(kept.IsInitialized());
}

}  // namespace
