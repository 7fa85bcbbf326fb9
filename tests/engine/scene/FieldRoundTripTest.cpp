// Every registered class keeps every serialized field through save, load and copy.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/FieldCheck.h"
#include "TestTypes.h"

namespace scenetest {
namespace {

struct FieldRoundTripTest : ::testing::Test, SceneFixture {};

// The capture is made anew for each type, so an error logged while checking one class is not
// counted against the next.
TEST_F(FieldRoundTripTest, EveryRegisteredClassSurvivesSaveLoadAndCopy) {
    const auto& all = TypeRegistry::Global().All();
    // Without a lower bound, an empty registry would let the loop below pass without checking
    // anything.
    ASSERT_GE(all.size(), 10u);
    for (const TypeInfo* type : all) {
        SCOPED_TRACE(type->Name());
        LogCapture capture;
        const auto problems = CheckFieldRoundTrip(*type);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        EXPECT_EQ(capture.Count(LogKind::Error), 0) << ::testing::PrintToString(capture.Messages());
    }
}

// The check itself must notice a field that does not keep its value.
class Lossy : public Behaviour {
public:
    int kept = 0;
    // The getter gives 0 whatever the setter was handed, so a non-zero value written to this
    // property cannot be read back.
    int GetForgetful() const { return 0; }
    void SetForgetful(int) {}
    std::vector<int> list;
};
void Describe(TypeBuilder<Lossy>& t) {
    t.Name("Tests.Lossy")
        .Base<Behaviour>()
        .Field("kept", &Lossy::kept)
        .Property("forgetful", &Lossy::GetForgetful, &Lossy::SetForgetful)
        .Field("list", &Lossy::list);
}

TEST_F(FieldRoundTripTest, ReportsAFieldThatDoesNotTake) {
    // Registering Lossy in a local registry keeps it out of the global one, which the test above
    // walks and expects to be free of problems.
    TypeRegistry local;
    RegisterCoreTypes(local);
    local.Register<Lossy>(Describe);
    const auto problems = CheckFieldRoundTrip(*local.Find<Lossy>(), local);
    // Exactly one problem also proves that the two ordinary fields, kept and list, are not
    // reported by mistake.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Tests.Lossy.forgetful"), std::string::npos);
}

}  // namespace
}  // namespace scenetest
