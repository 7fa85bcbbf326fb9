// The user-interface classes as scene files see them.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/FieldCheck.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace engine;

// Registers the core and user-interface types, then puts each registered type through a field
// round trip that must find no problems and log no errors.
TEST(UiTypes, EveryWidgetKeepsItsFieldsThroughSaveLoadAndCopy) {
    Runtime runtime;
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterUiTypes(registry);
    EXPECT_TRUE(registry.Validate().empty()) << ::testing::PrintToString(registry.Validate());
    for (const TypeInfo* type : registry.All()) {
        SCOPED_TRACE(type->Name());
        // Made anew for each type, so that a logged error counts against the type named in the
        // trace.
        LogCapture capture;
        const auto problems = CheckFieldRoundTrip(*type, registry);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        EXPECT_EQ(capture.Count(LogKind::Error), 0) << ::testing::PrintToString(capture.Messages());
    }
}

}  // namespace
