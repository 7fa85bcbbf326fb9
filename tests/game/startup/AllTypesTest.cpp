// Every class the application registers, across all modules: the descriptions are
// complete and every field survives save, load and copy.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldCheck.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/startup/GameStartup.h"

namespace {

class AllTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllTypes(registry());
        RegisterAllTypes(registry());  // a second call must change nothing
    }
    static engine::TypeRegistry& registry() {
        static engine::TypeRegistry r;
        return r;
    }
};

TEST_F(AllTypes, DescriptionsHaveNoLooseEnds) {
    for (const std::string& problem : registry().Validate()) ADD_FAILURE() << problem;
}

TEST_F(AllTypes, EveryFieldSurvivesSaveLoadAndCopy) {
    engine::Runtime runtime;
    ASSERT_FALSE(registry().All().empty());
    for (const engine::TypeInfo* type : registry().All()) {
        for (const std::string& problem : engine::CheckFieldRoundTrip(*type, registry()))
            ADD_FAILURE() << problem;
    }
}

}  // namespace
