// Registry lookups, is-a, inherited fields, properties, method calls with defaults.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/ObjectAccess.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// Plain data with no base class, attached to `speed` as an attribute and found again by its C++
// type through `attributes.Find<Range>()`.
struct Range {
    float min = 0, max = 0;
};

// The numbers matter: a test writes the plain integer 2 into a `Kind` field and expects
// `Sprinter`, so renumbering the entries breaks it.
enum class Kind { Passer = 0, Shooter = 1, Sprinter = 2 };

// The base of the test hierarchy. It registers `Double` as a virtual method, so a call made
// through this class's description can be seen to reach an override further down.
class Animal : public Component {
public:
    int legs = 4;
    std::string label = "animal";
    // Counts calls to `Speak`, which returns nothing and so leaves no other trace. It is not
    // registered as a field, which is why it is absent from the expected field names.
    int calls = 0;
    void Speak() { ++calls; }
    // Each class multiplies by its own factor (2 here, 3 in `Dog`, 4 in `Pup`), so the result
    // alone tells which body ran.
    virtual int Double(int v) { return v * 2; }
};

class Dog : public Animal {
public:
    float speed = 1.5f;
    Kind kind = Kind::Shooter;
    // Holds what the latest successful `Fetch` wrote. A refused call must leave it as it was,
    // which is how the argument test knows that the method body did not run.
    std::string last;
    std::vector<int> tricks;
    int Double(int v) override { return v * 3; }
    // Folds all three arguments into one string so a single comparison checks them: ("bone", 2,
    // true) gives "bone:2!", and ("ball", 1, false) gives "ball:1".
    void Fetch(std::string what, int times, bool loud) {
        last = what + ":" + std::to_string(times) + (loud ? "!" : "");
    }
    float Ratio() const { return speed / 2.0f; }
    int Hidden() { return 7; }
    // `spot` is registered through this getter and setter pair instead of a member pointer, yet it
    // is found and used like any other field.
    Vector3 GetSpot() const { return spot; }
    void SetSpot(Vector3 v) { spot = v; }
    Vector3 spot;
};

// The order of these calls is the order in which the lists come back. `Double` names its parameter
// but gives it no default, so a caller has to pass it.
void Describe(TypeBuilder<Animal>& t) {
    t.Name("Zoo.Animal")
        .Base<Component>()
        .Field("legs", &Animal::legs)
        .Field("label", &Animal::label)
        .Method("Speak", &Animal::Speak)
        .Method("Double", &Animal::Double, {.params = {{"v"}}});
}
// `Double` is overridden in `Dog` but deliberately absent here: lookups on `Dog` find the entry
// inherited from `Animal`. In `Fetch`, `times` and `loud` have defaults and may be left out, while
// `what` has none and is required.
void Describe(TypeBuilder<Dog>& t) {
    t.Name("Zoo.Dog")
        .Base<Animal>()
        .Field("speed", &Dog::speed, {.attributes = {Range{0.0f, 25.0f}}})
        .Field("kind", &Dog::kind)
        .Field("tricks", &Dog::tricks)
        .Field("last", &Dog::last, {.serialized = false, .isPublic = false})
        .Property("spot", &Dog::GetSpot, &Dog::SetSpot)
        .Method("Fetch", &Dog::Fetch, {.params = {{"what"}, {"times", 1}, {"loud", false}}})
        .Method("Ratio", &Dog::Ratio)
        .Method("Hidden", &Dog::Hidden, {.isPublic = false});
}
// `Animal` names `Component` as its base, so a registry that holds `Animal` without this
// description has something for `Validate()` to report.
void DescribeComponent(TypeBuilder<Component>& t) {
    t.Name("Component");
}

// Builds the shared registry on first use and keeps it for the rest of the program. It is
// allocated and not deleted, so the `TypeInfo` pointers the tests take from it stay good. Tests
// that register other things use a registry of their own, because additions here would be seen by
// the others.
TypeRegistry& Registry() {
    static TypeRegistry* r = [] {
        auto* reg = new TypeRegistry();
        reg->Register<Component>(DescribeComponent);
        reg->Register<Animal>(Describe);
        reg->Register<Dog>(Describe);
        // The enum comes after `Dog`, whose `kind` field already uses it. The tests still expect
        // that field to report `FieldKind::Enum` and `Validate()` to find nothing.
        reg->Enum<Kind>("PlayerTypes",
                        {{"Passer", Kind::Passer}, {"Shooter", Kind::Shooter}, {"Sprinter", Kind::Sprinter}});
        return reg;
    }();
    return *r;
}

TEST(TypeRegistry, FindsTypesByNameAndClassAndWalksBases) {
    const TypeRegistry& r = Registry();
    const TypeInfo* dog = r.Find("Zoo.Dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog, r.Find<Dog>());
    EXPECT_EQ(dog->ShortName(), "Dog");
    EXPECT_EQ(dog->Category(), TypeCategory::Component);
    EXPECT_TRUE(dog->IsA(*r.Find<Animal>()));
    EXPECT_TRUE(dog->IsA(*r.Find<Component>()));
    EXPECT_FALSE(r.Find<Animal>()->IsA(*dog));
    // Lookup by name needs the full registered name; the short name is for display and is not a
    // key.
    EXPECT_EQ(r.Find("Dog"), nullptr);

    Dog d;
    Animal& asAnimal = d;
    EXPECT_EQ(r.TypeOf(asAnimal), dog);  // the dynamic class, not the static one
    EXPECT_TRUE(r.IsA(asAnimal, "Zoo.Animal"));
    // An unknown type name answers false; it does not count as a match or stop the test.
    EXPECT_FALSE(r.IsA(asAnimal, "Nope"));
    EXPECT_TRUE(r.Validate().empty());
}

// Uses a local registry, since it registers conflicting and incomplete descriptions that would
// spoil the shared one.
TEST(TypeRegistry, RegisteringTwiceKeepsTheFirstDescription) {
    TypeRegistry r;
    r.Register<Animal>(Describe);
    // The unary plus turns the captureless lambda into a plain function pointer. The class is
    // already known, so this description has no effect and "Other" does not become a name.
    r.Register<Animal>(+[](TypeBuilder<Animal>& t) { t.Name("Other"); });
    EXPECT_NE(r.Find("Zoo.Animal"), nullptr);
    EXPECT_EQ(r.Find("Other"), nullptr);
    // A base that was never registered is reported.
    ASSERT_EQ(r.Validate().size(), 1u);
    // A second class under a taken name is refused with a line.
    LogCapture capture;
    // Here the class is new but its name is taken, the opposite of the case above. The name must
    // go on meaning `Animal`, and the clash must be logged; the capture has to exist before this
    // call to see the line.
    r.Register<Dog>(+[](TypeBuilder<Dog>& t) { t.Name("Zoo.Animal"); });
    EXPECT_EQ(r.Find("Zoo.Animal"), r.Find<Animal>());
    EXPECT_TRUE(capture.Contains("Two classes are registered as 'Zoo.Animal'"));
}

// Inherited fields come first, then the class's own in the order of the `Field` and `Property`
// calls. The order of the C++ members does not count: `last` is declared before `tricks` in `Dog`
// but registered after it, and is listed after it.
TEST(TypeRegistry, FieldsIncludeInheritedOnesInDeclarationOrder) {
    const TypeInfo* dog = Registry().Find<Dog>();
    std::vector<std::string> names;
    for (const FieldInfo* f : dog->Fields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"legs", "label", "speed", "kind", "tricks", "last", "spot"}));

    const FieldInfo* speed = dog->FindField("speed");
    // Asserted first because the next line dereferences the result, which is null when no
    // attribute of that type is attached.
    ASSERT_NE(speed->attributes.Find<Range>(), nullptr);
    EXPECT_EQ(speed->attributes.Find<Range>()->max, 25.0f);
    EXPECT_FALSE(dog->FindField("last")->isPublic);
    EXPECT_FALSE(dog->FindField("last")->serialized);
    EXPECT_EQ(dog->FindField("kind")->type->kind, FieldKind::Enum);
    EXPECT_EQ(dog->FindField("tricks")->type->kind, FieldKind::List);
    // A list's type describes its items through `element`, so `std::vector<int>` reads as a List
    // whose element is an Int.
    EXPECT_EQ(dog->FindField("tricks")->type->element->kind, FieldKind::Int);
    // An inherited field keeps the class that registered it as owner, even when it is looked up
    // through the subclass.
    EXPECT_EQ(dog->FindField("legs")->owner, Registry().Find<Animal>());
}

TEST(TypeRegistry, ReadsAndWritesFieldsAndPropertiesThroughTheBaseForm) {
    const TypeInfo* dog = Registry().Find<Dog>();
    Dog d;
    // `Instance` gives the untyped pointer that `Get`, `Set` and `Invoke` take. The same pointer
    // serves both inherited and own fields, so the caller need not adjust it for each owner.
    void* self = dog->Instance(&d);
    EXPECT_EQ(*dog->FindField("legs")->Get(self).Get<std::int32_t>(), 4);
    EXPECT_TRUE(dog->FindField("legs")->Set(self, Value(3)));
    EXPECT_EQ(d.legs, 3);
    EXPECT_TRUE(dog->FindField("speed")->Set(self, Value(2)));  // an int fits a float
    EXPECT_EQ(d.speed, 2.0f);
    // A string does not convert to a float: `Set` reports the refusal through its result.
    EXPECT_FALSE(dog->FindField("speed")->Set(self, Value("fast")));
    // An enum field accepts the underlying number, so 2 becomes `Kind::Sprinter`.
    EXPECT_TRUE(dog->FindField("kind")->Set(self, Value(2)));
    EXPECT_EQ(d.kind, Kind::Sprinter);
    // Goes through `SetSpot`, and the read below through `GetSpot`, with the same calls as for a
    // plain field.
    EXPECT_TRUE(dog->FindField("spot")->Set(self, Value(Vector3{1, 2, 3})));
    EXPECT_EQ(d.spot, (Vector3{1, 2, 3}));
    EXPECT_EQ(*dog->FindField("spot")->Get(self).Get<Vector3>(), (Vector3{1, 2, 3}));
}

TEST(TypeRegistry, InvokesMethodsWithDefaultsAndRejectsBadArguments) {
    const TypeInfo* dog = Registry().Find<Dog>();
    Dog d;
    void* self = dog->Instance(&d);

    const MethodInfo* fetch = dog->FindMethod("Fetch");
    ASSERT_NE(fetch, nullptr);
    ASSERT_EQ(fetch->params.size(), 3u);
    EXPECT_EQ(fetch->params[1].name, "times");
    EXPECT_EQ(fetch->params[1].type->kind, FieldKind::Int);
    // A default given as a plain 1 in the description is kept as a `Value`, ready to stand in for
    // a missing argument.
    EXPECT_EQ(*fetch->params[1].defaultValue, Value(1));

    struct Case {
        std::vector<Value> args;
        bool ok;
        std::string last;
    };
    // The rows share one `Dog` and depend on their order: the three refused calls expect
    // "bone:2!", the text left by the last accepted one.
    const Case cases[] = {
        {{Value("ball")}, true, "ball:1"},
        {{Value("stick"), Value(3)}, true, "stick:3"},
        {{Value("bone"), Value(2), Value(true)}, true, "bone:2!"},
        {{}, false, "bone:2!"},                                             // no default for `what`
        {{Value(5)}, false, "bone:2!"},                                     // wrong kind
        {{Value("x"), Value(1), Value(true), Value(1)}, false, "bone:2!"},  // too many
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the counts apart: an accepted call logs nothing, a
        // refused one logs exactly one message.
        LogCapture capture;
        const auto result = fetch->Invoke(self, c.args);
        EXPECT_EQ(result.has_value(), c.ok);
        EXPECT_EQ(d.last, c.last);
        EXPECT_EQ(capture.Messages().size(), c.ok ? 0u : 1u);
    }

    // Virtual dispatch and results; the base's registration reaches the override.
    EXPECT_EQ(*dog->FindMethod("Double")->Invoke(self, std::vector<Value>{Value(5)})->Get<std::int32_t>(),
              15);
    // `speed` still has its initial 1.5, and 1.5 / 2 is 0.75, which a float holds exactly, so a
    // plain equality is enough.
    EXPECT_EQ(*dog->FindMethod("Ratio")->Invoke(self, {})->Get<float>(), 0.75f);
    dog->FindMethod("Speak")->Invoke(self, {});
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(dog->FindMethod("Hidden")->isPublic);

    // Base methods come first, as with fields. `Hidden` is listed too: `isPublic` is a mark for
    // the reader of the list and does not filter it.
    std::vector<std::string> names;
    for (const MethodInfo* m : dog->Methods()) names.push_back(m->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Speak", "Double", "Fetch", "Ratio", "Hidden"}));
}

// `SetField`, `GetField` and `CallMethod` are given an object but no registry, so the classes must
// be in the global one. Whatever is registered there stays for later tests in the same program.
TEST(TypeRegistry, ByNameAccessOnLiveObjectsUsesTheGlobalRegistry) {
    TypeRegistry::Global().Register<Component>(DescribeComponent);
    TypeRegistry::Global().Register<Animal>(Describe);
    TypeRegistry::Global().Register<Dog>(Describe);
    Dog d;
    EXPECT_TRUE(SetField(d, "legs", Value(5)));
    EXPECT_EQ(*GetField(d, "legs")->Get<std::int32_t>(), 5);
    EXPECT_EQ(*CallMethod(d, "Double", std::vector<Value>{Value(2)})->Get<std::int32_t>(), 6);
    // Four calls fail below, each logging one error: a value of the wrong kind, an unknown field,
    // an unknown method, and an object whose class has no such field. The capture starts after the
    // successful calls, so the count covers the failures alone.
    LogCapture capture;
    EXPECT_FALSE(SetField(d, "legs", Value("many")));
    EXPECT_FALSE(GetField(d, "wings"));
    EXPECT_FALSE(CallMethod(d, "Fly"));
    Object plain("plain");
    EXPECT_FALSE(GetField(plain, "x"));
    EXPECT_EQ(capture.Count(LogKind::Error), 4);
}

}  // namespace

namespace {

class Pup : public Dog {
public:
    int Double(int v) override { return v * 4; }
};

// A value chosen by name, as sprites and fonts are.
struct Badge {
    // Tells the registry which kind to report for this type; the field test below reads it back as
    // `type->kind`.
    static constexpr FieldKind kFieldKind = FieldKind::Sprite;
    std::string name;
    const std::string& GetName() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    // Reaches the field's description as `type->choices()`, in this order.
    static std::vector<std::string> Choices() { return {"gold", "silver"}; }
};

struct Medal : public Component {
    Badge badge;
};

// `Pup` registers `Double` again although `Dog` already inherits it. The entry must be replaced in
// its old place, second in the list, and not appended at the end.
TEST(TypeRegistry, AMethodRegisteredAgainInASubclassIsListedOnceAndCallsTheSubclass) {
    TypeRegistry r;
    r.Register<Component>(DescribeComponent);
    r.Register<Animal>(Describe);
    r.Register<Dog>(Describe);
    r.Register<Pup>(+[](TypeBuilder<Pup>& t) {
        t.Name("Zoo.Pup").Base<Dog>().Method("Double", &Pup::Double, {.params = {{"v"}}});
    });
    std::vector<std::string> names;
    for (const MethodInfo* m : r.Find<Pup>()->Methods()) names.push_back(m->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Speak", "Double", "Fetch", "Ratio", "Hidden"}));
    Pup pup;
    const Value two(2);
    // The arguments are passed as a pointer and a count, a view of the single `two` above, which
    // has to live through the call. `Pup` multiplies by 4, so the result is 8.
    const std::optional<Value> result =
        r.Find<Pup>()->FindMethod("Double")->Invoke(r.Find<Pup>()->Instance(&pup), {&two, 1});
    // Checks both steps before the dereference below: that the call was accepted, and that its
    // result holds an int.
    ASSERT_TRUE(result && result->Get<std::int32_t>());
    EXPECT_EQ(*result->Get<std::int32_t>(), 8);
}

// Takes a `Badge` through JSON both ways. The data holds just the bare string from `GetName`, not
// an object with a `name` member.
TEST(TypeRegistry, NamedValuesTravelAsTheirNameInDataFiles) {
    TypeRegistry r;
    r.Register<Component>(DescribeComponent);
    r.Register<Medal>(
        +[](TypeBuilder<Medal>& t) { t.Name("Medal").Base<Component>().Field("badge", &Medal::badge); });
    const FieldInfo* f = r.Find<Medal>()->FindField("badge");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type->kind, FieldKind::Sprite);
    EXPECT_EQ(f->type->choices(), (std::vector<std::string>{"gold", "silver"}));

    Medal medal;
    FieldReader reader("medal.json", nullptr, r);
    reader.ReadFields(*r.Find<Medal>(), r.Find<Medal>()->Instance(&medal),
                      Json::parse(R"({"badge": "gold"})"));
    EXPECT_EQ(medal.badge.name, "gold");
    // Writing gives back the very JSON that was read, so nothing is added or lost on the round
    // trip.
    EXPECT_EQ(FieldWriter(nullptr, r).WriteFields(*r.Find<Medal>(), r.Find<Medal>()->Instance(&medal)),
              Json::parse(R"({"badge": "gold"})"));
    // A number is not a name: the reader says what it expected, and the badge keeps the "gold"
    // from the earlier read.
    LogCapture capture;
    reader.ReadFields(*r.Find<Medal>(), r.Find<Medal>()->Instance(&medal), Json::parse(R"({"badge": 3})"));
    EXPECT_EQ(medal.badge.name, "gold");
    EXPECT_TRUE(capture.Contains("a sprite name"));
}

}  // namespace
