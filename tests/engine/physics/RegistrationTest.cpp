// The physics classes as scene files see them.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/FieldCheck.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// A local registry keeps the test apart from the global one. Core types are registered before the
// physics types, and the whole set is validated before any single class is looked at.
TEST(PhysicsRegistration, EveryPhysicsClassKeepsItsFieldsThroughSaveLoadAndCopy) {
    Runtime runtime;
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    EXPECT_TRUE(registry.Validate().empty()) << ::testing::PrintToString(registry.Validate());
    for (const char* name :
         {"LayerMask", "Rigidbody", "Collider", "SphereCollider", "BoxCollider", "CapsuleCollider"}) {
        SCOPED_TRACE(name);
        const TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr);
        // A fresh capture for each class ties logged errors to the class named by the trace. A
        // round trip must both report no problems and log no error.
        LogCapture capture;
        const auto problems = CheckFieldRoundTrip(*type, registry);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        EXPECT_EQ(capture.Count(LogKind::Error), 0) << ::testing::PrintToString(capture.Messages());
    }
}

}  // namespace
