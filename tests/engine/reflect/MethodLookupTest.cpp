// Methods as a class sees them: an override once, in its base's place, keeping the
// base's attributes; an overload with other parameters is a method of its own.
#include "engine/reflect/MethodLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// An attribute whose note tells which declaration it was attached to.
struct Mark {
    std::string note;
};

class Base : public Component {
public:
    virtual void Jump() {}
    void Walk() {}
    void Walk(std::int32_t) {}
};

class Derived : public Base {
public:
    void Jump() override {}
    void Run() {}
};

void DescribeBase(TypeBuilder<Base>& t) {
    t.Name("Lookup.Base")
        .Method("Jump", &Base::Jump, {.attributes = {Mark{"base"}}})
        .Method("Walk", static_cast<void (Base::*)()>(&Base::Walk))
        .Method("Walk", static_cast<void (Base::*)(std::int32_t)>(&Base::Walk),
                {.attributes = {Mark{"steps"}}});
}
void DescribeDerived(TypeBuilder<Derived>& t) {
    t.Name("Lookup.Derived")
        .Base<Base>()
        .Method("Jump", &Derived::Jump, {.attributes = {Mark{"derived"}}})
        .Method("Run", &Derived::Run);
}

// Base contributes Jump/0, Walk/0 and Walk/1 in that order. Derived's Jump takes over the first
// place instead of being appended, and Run, which is new, goes to the end.
TEST(MethodLookup, AnOverrideTakesItsBasesPlaceAndKeepsItsAttributes) {
    TypeRegistry registry;
    registry.Register<Base>(DescribeBase);
    registry.Register<Derived>(DescribeDerived);
    const TypeInfo& derived = *registry.Find<Derived>();

    std::vector<std::string> names;
    for (const MethodInfo* m : derived.Methods())
        names.push_back(m->name + "/" + std::to_string(m->params.size()));
    EXPECT_EQ(names, (std::vector<std::string>{"Jump/0", "Walk/0", "Walk/1", "Run/0"}));

    // The first entry belongs to Derived, yet the attribute search also reaches the overridden
    // method, giving the derived note before the base one.
    const MethodInfo* jump = derived.Methods()[0];
    EXPECT_EQ(jump->owner, &derived);
    std::vector<std::string> notes;
    for (const Mark* m : FindMethodAttributes<Mark>(derived, *jump)) notes.push_back(m->note);
    EXPECT_EQ(notes, (std::vector<std::string>{"derived", "base"}));

    // The two Walks share a name but not attributes: methods are matched by parameters too, so the
    // plain one finds none and the other finds its single mark.
    EXPECT_TRUE(FindMethodAttributes<Mark>(derived, *derived.Methods()[1]).empty());
    EXPECT_EQ(FindMethodAttributes<Mark>(derived, *derived.Methods()[2]).size(), 1u);
}

}  // namespace
