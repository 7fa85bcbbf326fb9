// An override registered again by a subclass keeps the markers of the declarations it
// replaces, nearest first.
#include "engine/reflect/MethodLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

struct Mark {
    std::string note;
};

class Base : public Component {
public:
    virtual void Jump() {}
    void Walk() {}
};

class Derived : public Base {
public:
    void Jump() override {}
};

class Leaf : public Derived {
public:
    void Jump() override {}
};

void DescribeBase(TypeBuilder<Base>& t) {
    t.Name("Lookup.Base")
        .Method("Jump", &Base::Jump, {.attributes = {Mark{"base"}}})
        .Method("Walk", &Base::Walk);
}
void DescribeDerived(TypeBuilder<Derived>& t) {
    t.Name("Lookup.Derived").Base<Base>().Method("Jump", &Derived::Jump);
}
void DescribeLeaf(TypeBuilder<Leaf>& t) {
    t.Name("Lookup.Leaf").Base<Derived>().Method("Jump", &Leaf::Jump, {.attributes = {Mark{"leaf"}}});
}

std::vector<std::string> Notes(const TypeInfo& type, const char* method) {
    std::vector<std::string> out;
    for (const Mark* m : FindMethodAttributes<Mark>(type, *type.FindMethod(method))) out.push_back(m->note);
    return out;
}

TEST(MethodLookup, AnOverrideKeepsTheMarkersOfWhatItReplaces) {
    TypeRegistry registry;
    registry.Register<Base>(DescribeBase);
    registry.Register<Derived>(DescribeDerived);
    registry.Register<Leaf>(DescribeLeaf);
    EXPECT_EQ(Notes(*registry.Find<Derived>(), "Jump"), (std::vector<std::string>{"base"}));
    EXPECT_EQ(Notes(*registry.Find<Leaf>(), "Jump"), (std::vector<std::string>{"leaf", "base"}));
    EXPECT_EQ(Notes(*registry.Find<Base>(), "Jump"), (std::vector<std::string>{"base"}));
    EXPECT_TRUE(Notes(*registry.Find<Leaf>(), "Walk").empty());
}

}  // namespace
