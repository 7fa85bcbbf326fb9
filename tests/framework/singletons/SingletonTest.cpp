/*
 * Tests how scene singletons are created, replaced, kept across scenes and removed, depending on
 * the attribute their class carries. The fixture classes cover the attribute combinations, and the
 * tests create them by lookup, by an explicit Instantiate or as added components. Callbacks write
 * to one shared event list, which SetUp clears, so order and number of calls can be checked. Where
 * removal is tested through a duplicate or Uninstantiate, a frame is stepped before looking at
 * what survived.
 */
#include "framework/core/singletons/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace SingletonFixtures {

using namespace BrisvaneTools::Core::DesignPatterns;

// The static list outlives a single test, and the fixture classes reach it without needing a
// pointer to the test.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// One class per attribute combination that matters for duplicates.
class IgnoreComponent : public Singleton<IgnoreComponent> {  // the default attribute
protected:
    // Recorded so that tests can tell a real removal of the registered instance from the
    // discarding of a duplicate.
    void OnUninstantiate() override { Events().push_back("uninstantiate IgnoreComponent"); }
};
class IgnoreObject : public Singleton<IgnoreObject> {
public:
    // A member of this name in the class takes the place of the default attribute that
    // IgnoreComponent uses.
    static constexpr SingletonAttribute singletonAttribute{KeepAcrossScenesMode::Disable,
                                                           MultipleInstanceMode::Ignore,
                                                           AutoCreateMode::Disable, DestroyMode::SceneObject};
};
class ReplaceComponent : public Singleton<ReplaceComponent> {
public:
    static constexpr SingletonAttribute singletonAttribute{KeepAcrossScenesMode::Enable,
                                                           MultipleInstanceMode::Replace,
                                                           AutoCreateMode::Disable, DestroyMode::Component};
};
class ReplaceObject : public Singleton<ReplaceObject> {
public:
    static constexpr SingletonAttribute singletonAttribute{KeepAcrossScenesMode::Enable,
                                                           MultipleInstanceMode::Replace,
                                                           AutoCreateMode::Disable, DestroyMode::SceneObject};
};
// Created on demand, dies with its scene.
class Runner : public Singleton<Runner> {
public:
    static constexpr SingletonAttribute singletonAttribute{KeepAcrossScenesMode::Disable,
                                                           MultipleInstanceMode::Replace,
                                                           AutoCreateMode::Enable, DestroyMode::SceneObject};
};
// The attribute comes from an intermediate base.
template <class T>
class NoCreateBase : public Singleton<T> {
public:
    static constexpr SingletonAttribute singletonAttribute{KeepAcrossScenesMode::Disable,
                                                           MultipleInstanceMode::Ignore,
                                                           AutoCreateMode::Disable, DestroyMode::SceneObject};
};
// Declares no attribute of its own: name lookup finds the one in NoCreateBase before reaching
// Singleton.
class Inherited : public NoCreateBase<Inherited> {};

// An ordinary component used as a bystander: it shows whether the rest of an object survives and
// when normal components are created.
class Marker : public engine::Behaviour {
public:
    void OnCreate() override { Events().push_back("create Marker"); }
};
class Ordered : public Singleton<Ordered> {
public:
    void OnCreate() override {
        // Overriding hides the base version, so it is called explicitly to keep the singleton's
        // own creation work; the event is added after it.
        Singleton::OnCreate();
        Events().push_back("create Ordered");
    }
};

}  // namespace SingletonFixtures

namespace {

using namespace SingletonFixtures;
using engine::Ref;
using engine::SceneObject;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        // Kept from the start because tests later unload this scene after creating another.
        m_scene = m_runtime.GetActiveScene();
    }
    void Frame() { m_runtime.Step(1.0 / 60.0); }
    // Objects created together, as a scene load creates them.
    template <class T>
    SceneObject* LoadObjectWith(const std::string& name) {
        // Holds back the create callbacks until the function returns, so both components are in
        // place before either is created.
        engine::CreationBatch batch;
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<Marker>();
        object->AddComponent<T>();
        return object;
    }

    // The test framework builds a new fixture for each test, so each one starts with its own
    // runtime and scene.
    engine::Runtime m_runtime;
    engine::Scene* m_scene = nullptr;
};

// What is left one frame after a second instance appeared. The expected values in the case table
// are filled in by position, so the order of these fields must not change.
struct DuplicateOutcome {
    bool firstObjectAlive, firstComponentAlive, secondObjectAlive, secondComponentAlive, secondRegistered;
};

// Registers one T, brings in a second through a batch, steps a frame and reports who survived. It
// returns a value, so it must use EXPECT checks; the ASSERT forms need a void function.
template <class T>
DuplicateOutcome RunDuplicate(SingletonTest& test, engine::Runtime& runtime) {
    (void)test;
    SceneObject* firstObject = SceneObject::Create("first");
    T* firstComponent = firstObject->AddComponent<T>();
    EXPECT_EQ(T::Instance(), firstComponent);
    // The raw pointers may dangle once the frame has run. A Ref turns false when its target is
    // destroyed, so it can still be asked afterwards.
    Ref<SceneObject> first(firstObject);
    Ref<T> firstRef(firstComponent);

    SceneObject* secondObject;
    {
        engine::CreationBatch batch;
        secondObject = SceneObject::Create("second");
        secondObject->AddComponent<Marker>();
        secondObject->AddComponent<T>();
    }
    Ref<SceneObject> second(secondObject);
    Ref<T> secondRef(secondObject->GetComponent<T>());
    runtime.Step(1.0 / 60.0);
    // The last value compares pointers only if the second component is alive; otherwise the &&
    // stops before Instance is called.
    return {static_cast<bool>(first), static_cast<bool>(firstRef), static_cast<bool>(second),
            static_cast<bool>(secondRef), secondRef && T::Instance() == secondRef.Get()};
}

TEST_F(SingletonTest, DuplicatesFollowTheAttribute) {
    struct Case {
        const char* name;
        // A pointer to one instantiation of RunDuplicate, which lets a single table run over
        // different classes.
        DuplicateOutcome (*run)(SingletonTest&, engine::Runtime&);
        DuplicateOutcome expected;
    };
    // Under Ignore the newcomer loses, under Replace the first one does; the destroy mode decides
    // whether the loser's object goes too. For "Replace, Component" the first object stays but
    // loses its component, giving true, false, then three times true for the second.
    const std::vector<Case> cases = {
        {"Ignore, Component", &RunDuplicate<IgnoreComponent>, {true, true, true, false, false}},
        {"Ignore, SceneObject", &RunDuplicate<IgnoreObject>, {true, true, false, false, false}},
        {"Replace, Component", &RunDuplicate<ReplaceComponent>, {true, false, true, true, true}},
        {"Replace, SceneObject", &RunDuplicate<ReplaceObject>, {false, false, true, true, true}},
    };
    // The rows share one runtime without disturbing each other, since each uses a different class
    // and so a separate registered instance.
    for (const Case& c : cases) {
        const DuplicateOutcome got = c.run(*this, m_runtime);
        EXPECT_EQ(got.firstObjectAlive, c.expected.firstObjectAlive) << c.name;
        EXPECT_EQ(got.firstComponentAlive, c.expected.firstComponentAlive) << c.name;
        EXPECT_EQ(got.secondObjectAlive, c.expected.secondObjectAlive) << c.name;
        EXPECT_EQ(got.secondComponentAlive, c.expected.secondComponentAlive) << c.name;
        EXPECT_EQ(got.secondRegistered, c.expected.secondRegistered) << c.name;
    }
}

TEST_F(SingletonTest, IgnoredNewcomerKeepsItsOtherComponents) {
    SceneObject* first = SceneObject::Create("first");
    IgnoreComponent* registered = first->AddComponent<IgnoreComponent>();
    SceneObject* second = LoadObjectWith<IgnoreComponent>("second");
    Frame();
    EXPECT_EQ(IgnoreComponent::Instance(), registered);
    // The discarded singleton leaves the object and its Marker in place, as the destroy mode here
    // is Component.
    EXPECT_NE(second->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(second->GetComponent<IgnoreComponent>(), nullptr);
    // Discarding a newcomer is not the registered instance going away.
    EXPECT_TRUE(Events().empty() || Events() == std::vector<std::string>{"create Marker"});
}

TEST_F(SingletonTest, DefaultAccessCreatesAPersistentObjectNamedAfterTheClass) {
    // Counted first so that the lookup can be shown to add exactly one object.
    const std::size_t before = m_runtime.ObjectCount();
    IgnoreComponent* created = IgnoreComponent::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(m_runtime.ObjectCount(), before + 1);
    SceneObject* object = created->GetSceneObject();
    EXPECT_EQ(object->GetName(), "SingletonFixtures.IgnoreComponent");
    EXPECT_EQ(object->GetComponentCount(), 2u);  // the transform and the singleton
    EXPECT_TRUE(object->GetScene()->IsPersistent());
    // A new scene is made before the old one is unloaded; the singleton has to survive that
    // change.
    m_runtime.CreateScene("Next");
    m_runtime.UnloadScene(*m_scene);
    Frame();
    EXPECT_EQ(IgnoreComponent::Instance(), created);
}

TEST_F(SingletonTest, AutoCreatedRunnerDiesWithTheActiveScene) {
    Runner* runner = Runner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetSceneObject()->GetName(), "SingletonFixtures.Runner");
    EXPECT_EQ(runner->GetSceneObject()->GetScene(), m_scene);
    Ref<Runner> old(runner);
    engine::Scene& next = m_runtime.CreateScene("Next");
    m_runtime.UnloadScene(*m_scene);
    // No frame is stepped here: unloading the scene destroys its objects at once.
    EXPECT_FALSE(old);
    Runner* again = Runner::Instance();
    ASSERT_NE(again, nullptr);
    // The lookup after the unload makes a fresh Runner, and it lands in the scene that is active
    // now.
    EXPECT_EQ(again->GetSceneObject()->GetScene(), &next);
}

TEST_F(SingletonTest, ClassesThatMayNotAutoCreateStayEmptyUntilInstantiated) {
    const std::size_t before = m_runtime.ObjectCount();
    EXPECT_EQ(IgnoreObject::Instance(), nullptr);
    EXPECT_EQ(Inherited::Instance(), nullptr);
    EXPECT_EQ(m_runtime.ObjectCount(), before);

    // An explicit call creates the object even though lookup may not. With both arguments null a
    // new object is made and named after the class.
    IgnoreObject::Instantiate(nullptr, nullptr);
    ASSERT_NE(IgnoreObject::Instance(), nullptr);
    EXPECT_EQ(IgnoreObject::Instance()->GetSceneObject()->GetName(), "SingletonFixtures.IgnoreObject");

    SceneObject* host = SceneObject::Create("host");
    // With a host given, the component is added to that object and no new one is made.
    Inherited::Instantiate(nullptr, host);
    ASSERT_NE(Inherited::Instance(), nullptr);
    EXPECT_EQ(Inherited::Instance()->GetSceneObject(), host);
    // KeepAcrossScenes = Disable: dies with its scene.
    m_runtime.CreateScene("Next");
    m_runtime.UnloadScene(*m_scene);
    EXPECT_EQ(IgnoreObject::Instance(), nullptr);
    EXPECT_EQ(Inherited::Instance(), nullptr);
}

TEST_F(SingletonTest, UninstantiateRemovesTheComponentOrTheWholeObject) {
    SceneObject* object = SceneObject::Create("holder");
    object->AddComponent<Marker>();
    object->AddComponent<IgnoreComponent>();
    Ref<SceneObject> holder(object);
    // Passing false removes the component alone, so the holder and its Marker remain.
    IgnoreComponent::Uninstantiate(false);
    Frame();
    EXPECT_TRUE(holder);
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->GetComponent<IgnoreComponent>(), nullptr);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "uninstantiate IgnoreComponent"), 1);

    // Registers again on the surviving holder, so that the next call can show true taking the
    // whole object with it.
    IgnoreComponent::Instantiate(nullptr, object);
    IgnoreComponent::Uninstantiate(true);
    Frame();
    EXPECT_FALSE(holder);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "uninstantiate IgnoreComponent"), 2);
    IgnoreComponent::Uninstantiate(true);  // nothing registered: nothing happens
}

TEST_F(SingletonTest, AfterQuitInstanceNeverCreates) {
    // Registered before quitting, to show that an existing instance can still be looked up
    // afterwards.
    SceneObject::Create("keeper")->AddComponent<ReplaceObject>();
    ReplaceObject* kept = ReplaceObject::Instance();
    m_runtime.Quit();
    // Taken after Quit, so the later comparison covers just the lookup and the explicit
    // Instantiate, neither of which may add an object.
    const std::size_t before = m_runtime.ObjectCount();
    EXPECT_EQ(IgnoreComponent::Instance(), nullptr);
    IgnoreObject::Instantiate(nullptr, nullptr);
    EXPECT_EQ(IgnoreObject::Instance(), nullptr);
    EXPECT_EQ(m_runtime.ObjectCount(), before);
    EXPECT_EQ(ReplaceObject::Instance(), kept);
}

TEST_F(SingletonTest, SingletonsCreateBeforeOrdinaryComponents) {
    {
        engine::CreationBatch batch;
        SceneObject* a = SceneObject::Create("a");
        // Marker is added first on purpose: creation in the order of adding would put its event
        // ahead of Ordered.
        a->AddComponent<Marker>();
        SceneObject::Create("b")->AddComponent<Ordered>();
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"create Ordered", "create Marker"}));
    // The lower number goes first, which is why Ordered at -1000 is created before the Marker.
    EXPECT_EQ(Ordered::Instance()->ExecutionOrder(), -1000);
}

}  // namespace
