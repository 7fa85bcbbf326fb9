// The two singletons of the level framework keep the rules of their attributes.
#include "LevelFixture.h"
#include "engine/core/SceneObject.h"
#include "framework/levels/ABTestSequences.h"

namespace leveltest {
namespace {

TEST(LevelManagerRules, NeverMadeOnDemandAndADuplicateLosesItsObject) {
    RegisterTypes();
    Assets::SetRoot(TEST_DATA_DIR "/levels");
    Runtime runtime;
    // The count is taken once the runtime exists, so objects the runtime makes for itself do not
    // disturb the comparison after Instance().
    const std::size_t objects = runtime.ObjectCount();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), objects) << "no object is created for it";

    // Loading the first scene brings both singletons in; until then Instance() only reports null.
    SceneManager::Of(runtime).LoadScene(0);
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(ABTestSequences::Instance(), nullptr);
    SceneObject* duplicate = SceneObject::Create("Second Manager");
    // The Ref turns false when its object is destroyed, which the raw pointer cannot show.
    Ref<SceneObject> duplicateRef = duplicate;
    duplicate->AddComponent<Manager>();
    // Destruction takes effect during a step, so the Ref is tested only after it.
    runtime.Step(0.02);
    EXPECT_FALSE(duplicateRef) << "the duplicate's whole object is destroyed";
    EXPECT_EQ(Manager::Instance(), first);
    Assets::UnloadAll();
}

TEST(LevelManagerRules, RoutineRunnerIsMadeOnDemandAndNotKeptAcrossScenes) {
    RegisterTypes();
    Runtime runtime;
    using Runner = SceneLevelData::RoutineRunner;
    // No scene has been loaded here, yet Instance() returns a runner, the opposite of Manager.
    Runner* runner = Runner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetSceneObject()->GetName(), "BrisvaneTools.LevelManager.SceneLevelData.RoutineRunner");
    EXPECT_FALSE(runner->GetSceneObject()->GetScene()->IsPersistent());
}

}  // namespace
}  // namespace leveltest
