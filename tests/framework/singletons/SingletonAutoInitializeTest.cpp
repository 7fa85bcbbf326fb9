/*
 * Checks singletons that are created by the start-up of the runtime instead of on first access.
 * Register adds a start-up step for a class, Runtime::Start runs the steps, and Instance then
 * returns the component that was made. Registration must therefore come before Start, and the
 * steps have to be removed by name at the end because they outlast the runtime.
 */
#include "framework/core/singletons/SingletonAutoInitialize.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"

namespace AutoFixtures {

class Counter : public BrisvaneTools::Core::DesignPatterns::SingletonAutoInitialize<Counter> {
public:
    // Names the scene object in place of the C++ name: Counter gives "Fixtures.Counter", while
    // Plain, which has no such member, gives "AutoFixtures.Plain".
    static constexpr const char* FullTypeName = "Fixtures.Counter";
};
class Plain : public BrisvaneTools::Core::DesignPatterns::SingletonAutoInitialize<Plain> {};

}  // namespace AutoFixtures

namespace {

using namespace AutoFixtures;
using BrisvaneTools::Core::DesignPatterns::SingletonAutoInitializeBase;

TEST(SingletonAutoInitializeTest, StartUpCreatesOnePersistentObjectPerClass) {
    SingletonAutoInitializeBase::Register<Counter>();
    SingletonAutoInitializeBase::Register<Plain>();
    SingletonAutoInitializeBase::Register<Plain>();  // registering twice still makes one
    {
        engine::Runtime runtime;
        EXPECT_EQ(Counter::Instance(), nullptr);  // never created lazily
        runtime.Start();
        ASSERT_NE(Counter::Instance(), nullptr);
        ASSERT_NE(Plain::Instance(), nullptr);
        EXPECT_EQ(Counter::Instance()->GetSceneObject()->GetName(), "Fixtures.Counter");
        EXPECT_EQ(Plain::Instance()->GetSceneObject()->GetName(), "AutoFixtures.Plain");
        EXPECT_TRUE(Counter::Instance()->GetSceneObject()->GetScene()->IsPersistent());
        EXPECT_EQ(runtime.FindAllOfType<Plain>().size(), 1u);
        EXPECT_EQ(Counter::Instance()->ExecutionOrder(), -1100);

        // A second component replaces the registration without any duplicate check.
        Counter* second = engine::SceneObject::Create("extra")->AddComponent<Counter>();
        EXPECT_EQ(Counter::Instance(), second);
    }
    // Destroying the runtime must also clear the registered pointer, or the next test would see a
    // dead object.
    EXPECT_EQ(Counter::Instance(), nullptr);
    // The key is the step prefix followed by the type name, so it has to follow FullTypeName if
    // that changes.
    engine::StartupRegistry::Remove(SingletonAutoInitializeBase::StepPrefix() + "Fixtures.Counter");
    engine::StartupRegistry::Remove(SingletonAutoInitializeBase::StepPrefix() + "AutoFixtures.Plain");
}

}  // namespace
