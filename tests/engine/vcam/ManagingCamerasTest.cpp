// The managing kinds: each shows one pick (or mix) of its child cameras, and
// the children never compete with top-level cameras for the brain.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/ManagingCameras.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// Each test builds a small camera hierarchy under a rig whose brain cuts between cameras, steps
// the runtime by hand, and reads where the rig ended up. The managing camera under test sits at
// the top level, and its candidates are child objects placed at distinct x positions, so the rig's
// x tells which child, or what mix, was shown. Changes to a camera take effect on the next step,
// so a step comes between each change and its check.
class ManagingCamerasTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig->AddComponent<Camera>();
        // With a cut the rig takes the chosen camera's position within one step; a timed blend
        // would leave it between two positions and break the exact comparisons.
        brain.DefaultBlend().style = BlendStyle::Cut;
    }
    template <class T>
    T& Make(const char* name, Vector3 position, int priority, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->GetTransform()->SetPosition(position);
        T& camera = *o->AddComponent<T>();
        camera.SetPriority(priority);
        return camera;
    }
    Vector3 Shown() const { return rig->GetTransform()->GetPosition(); }

    // Members are built in declaration order: the runtime must exist before the rig is created,
    // and the rig before the brain is added to it. Keep this order.
    Runtime runtime;
    SceneObject* rig = SceneObject::Create("Main Camera");
    CameraBrain& brain = *rig->AddComponent<CameraBrain>();
};

TEST_F(ManagingCamerasTest, ClearShotShowsItsBestChildAndChildrenNeverCompete) {
    auto& shot = Make<ClearShotCamera>("Shot", {}, 5);
    auto& low = Make<VirtualCamera>("Low", {1.0f, 0.0f, 0.0f}, 50, shot.GetTransform());
    auto& high = Make<VirtualCamera>("High", {2.0f, 0.0f, 0.0f}, 60, shot.GetTransform());
    Make<VirtualCamera>("Other", {9.0f, 0.0f, 0.0f}, 1);
    runtime.Step(0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &shot);  // priority 5 beats 1; 50 and 60 are managed
    EXPECT_EQ(shot.LiveChild(), &high);
    EXPECT_EQ(Shown().x, 2.0f);
    high.SetEnabled(false);
    runtime.Step(0.1);
    EXPECT_EQ(shot.LiveChild(), &low);
    EXPECT_EQ(Shown().x, 1.0f);
}

TEST_F(ManagingCamerasTest, BlendListHoldsEachChildInTurn) {
    auto& list = Make<BlendListCamera>("List", {}, 10);
    list.SetHoldTime(1.0f);
    Make<VirtualCamera>("First", {1.0f, 0.0f, 0.0f}, 0, list.GetTransform());
    Make<VirtualCamera>("Second", {2.0f, 0.0f, 0.0f}, 0, list.GetTransform());
    runtime.Step(0.5);
    EXPECT_EQ(Shown().x, 1.0f);
    // The steps now add up to 1.25 s, past the first child's hold of 1 s, so the list has moved on
    // to the second.
    runtime.Step(0.75);
    EXPECT_EQ(Shown().x, 2.0f);
    runtime.Step(3.0);  // the last one stays
    EXPECT_EQ(Shown().x, 2.0f);
}

TEST_F(ManagingCamerasTest, MixingWeighsItsChildren) {
    auto& mix = Make<MixingCamera>("Mix", {}, 10);
    Make<VirtualCamera>("Left", {0.0f, 0.0f, 0.0f}, 0, mix.GetTransform());
    Make<VirtualCamera>("Right", {8.0f, 0.0f, 0.0f}, 0, mix.GetTransform());
    // Weights are divided by their sum. Left keeps its starting weight of 1, so x = (1 * 0 + 3 *
    // 8) / 4 = 6.
    mix.SetWeight(1, 3.0f);
    runtime.Step(0.1);
    EXPECT_NEAR(Shown().x, 6.0f, 1e-4f);
    // With Left at zero the sum is 3, and x = 3 * 8 / 3 = 8: Right alone decides, whatever the
    // size of its weight.
    mix.SetWeight(0, 0.0f);
    runtime.Step(0.1);
    EXPECT_NEAR(Shown().x, 8.0f, 1e-4f);
}

TEST_F(ManagingCamerasTest, StateDrivenPicksTheChildOfTheState) {
    auto& states = Make<StateDrivenCamera>("States", {}, 10);
    Make<VirtualCamera>("Idle", {1.0f, 0.0f, 0.0f}, 0, states.GetTransform());
    Make<VirtualCamera>("Run", {2.0f, 0.0f, 0.0f}, 0, states.GetTransform());
    // The mapping names the child object, so the second argument must match the name given to
    // Make.
    states.MapState("Running", "Run");
    runtime.Step(0.1);
    EXPECT_EQ(Shown().x, 1.0f);  // unmapped state: the first child
    states.SetState("Running");
    runtime.Step(0.1);
    EXPECT_EQ(Shown().x, 2.0f);
}

TEST_F(ManagingCamerasTest, FreeLookOrbitsItsTarget) {
    SceneObject* target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    auto& orbit = Make<FreeLookCamera>("Orbit", {}, 10);
    orbit.SetFollow(target->GetTransform());
    orbit.SetRadius(4.0f);
    orbit.SetHeight(0.0f);
    orbit.SetOrbitAngle(90.0f);
    runtime.Step(0.1);
    // The rig looks along +x at the target from 4 units away: (0, 1, 0) - 4 * (1, 0, 0) = (-4, 1,
    // 0). Zero height keeps it level with the target.
    EXPECT_TRUE(Vector3::Approximately(Shown(), {-4.0f, 1.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(rig->GetTransform()->Forward(), Vector3::Right(), 1e-4f));
}

}  // namespace
}  // namespace engine
