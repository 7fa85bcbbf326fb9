// The brain on a running runtime: which virtual camera it shows, how it blends
// (styles, real time, retiming, interruptions), and the plain camera's follow and aim.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// Sets up a rig with a camera and a brain, adds virtual cameras at known places and steps the
// runtime to see where the brain puts the rig. Most checks read its x, because the cameras differ
// in x alone. A change of priority takes effect in the next step, and that step starts a blend
// without spending any of its time. So the tests take a short step for the change, then longer
// ones to move along the blend.
class CameraBrainTest : public ::testing::Test {
protected:
    // The order of calls matters when priorities are equal, since the camera enabled last wins the
    // tie.
    VirtualCamera& MakeCamera(const char* name, Vector3 position, int priority) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* vcam = o->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        return *vcam;
    }
    float X() const { return rig->GetTransform()->GetPosition().x; }

    Runtime runtime;
    SceneObject* rig = SceneObject::Create("Main Camera");
    // Members are initialised in the order they are declared, so rig has to stay above the two
    // references taken from it.
    Camera& camera = *rig->AddComponent<Camera>();
    CameraBrain& brain = *rig->AddComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityAndTheLatestOnTies) {
    VirtualCamera& a = MakeCamera("A", {1.0f, 0.0f, 0.0f}, 10);
    VirtualCamera& b = MakeCamera("B", {2.0f, 0.0f, 0.0f}, 5);
    // A cut puts the rig in place within one step, so the positions can be compared exactly.
    brain.DefaultBlend().style = BlendStyle::Cut;
    runtime.Step(0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    EXPECT_EQ(X(), 1.0f);
    b.SetPriority(10);  // a tie: B was enabled after A
    runtime.Step(0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    EXPECT_EQ(X(), 2.0f);
    a.GetSceneObject()->SetActive(false);
    // Switching the object off and on enables the camera again, which makes it the newest of the
    // tie.
    a.GetSceneObject()->SetActive(true);  // now A is the latest
    runtime.Step(0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    a.SetEnabled(false);
    runtime.Step(0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
}

TEST(CameraBrainBlendTest, BlendsWithTheDefaultStyleAndDuration) {
    struct Case {
        BlendStyle style;
        float after;     // seconds after the change
        float expected;  // x of the rendering camera, from 0 towards 10
    };
    // With a 1 s blend over 10 units, EaseInOut at 0.25 gives 10 * (3 * 0.25^2 - 2 * 0.25^3) =
    // 1.5625. The in and out styles mirror each other, so their values at half time add up to 10.
    // The last case runs past the end and stays at 10.
    const Case cases[] = {
        {BlendStyle::Linear, 0.5f, 5.0f},  {BlendStyle::EaseInOut, 0.25f, 1.5625f},
        {BlendStyle::EaseIn, 0.5f, 3.75f}, {BlendStyle::EaseOut, 0.5f, 6.25f},
        {BlendStyle::HardIn, 0.5f, 1.25f}, {BlendStyle::HardOut, 0.5f, 8.75f},
        {BlendStyle::Cut, 0.0f, 10.0f},    {BlendStyle::Linear, 1.5f, 10.0f},
    };
    for (const Case& c : cases) {
        // A runtime for each case, so no camera or blend is left over from the one before.
        Runtime local;
        SceneObject* r = SceneObject::Create("Rig");
        r->AddComponent<Camera>();
        CameraBrain& b = *r->AddComponent<CameraBrain>();
        b.SetDefaultBlend({c.style, 1.0f, {}});
        SceneObject::Create("From")->AddComponent<VirtualCamera>()->SetPriority(10);
        SceneObject* toObject = SceneObject::Create("To");
        toObject->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
        VirtualCamera& to = *toObject->AddComponent<VirtualCamera>();
        to.SetPriority(1);
        // Shows "From" first, as 10 beats 1; without this step there would be nothing to blend
        // from.
        local.Step(0.1);
        to.SetPriority(20);
        local.Step(0.1);  // the change: the blend starts here
        EXPECT_EQ(b.ActiveVirtualCamera(), &to);
        // Runs after / 0.25 steps, and the small margin keeps rounding from adding one. The cut
        // takes no step here, so it must be in place already.
        for (float t = 0.0f; t + 1e-4f < c.after; t += 0.25f) local.Step(0.25);
        EXPECT_NEAR(r->GetTransform()->GetPosition().x, c.expected, 1e-3f) << static_cast<int>(c.style);
    }
}

TEST_F(CameraBrainTest, BlendRunsInRealTimeAndCanBeRetimed) {
    MakeCamera("A", {0.0f, 0.0f, 0.0f}, 10);
    VirtualCamera& b = MakeCamera("B", {10.0f, 0.0f, 0.0f}, 1);
    brain.SetDefaultBlend({BlendStyle::Linear, 1.0f, {}});
    runtime.Step(0.1);
    // The first camera appears without a blend.
    EXPECT_EQ(brain.ActiveBlend(), nullptr);
    b.SetPriority(20);
    // Game time stands still from here, so the blend can advance only on real time: two steps of
    // 0.25 give 0.5 s.
    Time::SetTimeScale(0.0f);
    runtime.Step(0.1);
    for (int i = 0; i < 2; ++i) runtime.Step(0.25);
    // Set back before the ASSERT below, which would leave the test on failure with time still
    // stopped.
    Time::SetTimeScale(1.0f);
    CameraBlend* blend = brain.ActiveBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_NEAR(blend->timeSpent, 0.5f, 1e-5f);
    EXPECT_EQ(blend->duration, 1.0f);
    EXPECT_FALSE(blend->IsComplete());
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    // Retime to 2 s keeping the elapsed fraction, as camera transitions do.
    blend->timeSpent = 1.0f;
    // 1 of 2 s is the same half as 0.5 of 1 s, so the picture does not jump. The next 0.5 s lead
    // to 1.5 / 2 = 0.75, which is x 7.5.
    blend->duration = 2.0f;
    runtime.Step(0.5);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    runtime.Step(0.5);
    // A finished blend can still be read after the step that completes it, while IsBlending
    // already says no.
    EXPECT_TRUE(brain.ActiveBlend()->IsComplete());
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromThePictureOnScreen) {
    VirtualCamera& a = MakeCamera("A", {0.0f, 0.0f, 0.0f}, 10);
    VirtualCamera& b = MakeCamera("B", {10.0f, 0.0f, 0.0f}, 1);
    brain.SetDefaultBlend({BlendStyle::Linear, 1.0f, {}});
    runtime.Step(0.1);
    b.SetPriority(20);
    runtime.Step(0.1);
    runtime.Step(0.5);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    a.SetPriority(30);  // back to A from half-way
    runtime.Step(0.1);
    // The new blend starts from the rig's place at 5; starting from B itself would show 10 here.
    EXPECT_NEAR(X(), 5.0f, 1e-3f);  // no jump
    runtime.Step(0.5);
    // Half of the way from 5 to A at 0.
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
}

TEST_F(CameraBrainTest, UpdatedListenersSeeThePlacedCamera) {
    MakeCamera("A", {3.0f, 0.0f, 0.0f}, 10);
    std::vector<float> seen;
    const int id =
        brain.AddUpdatedListener([&](CameraBrain& b) { seen.push_back(b.GetTransform()->GetPosition().x); });
    int selfRemoving = 0;
    // Declared ahead of its listener, which captures it by reference and reads the id when it is
    // called, after the assignment.
    int second = 0;
    second = brain.AddUpdatedListener([&](CameraBrain& b) {
        ++selfRemoving;
        b.RemoveUpdatedListener(second);
    });
    runtime.Step(0.1);
    runtime.Step(0.1);
    brain.RemoveUpdatedListener(id);
    runtime.Step(0.1);
    // The position is already 3 in the first call, so listeners run after the rig is placed. The
    // third step adds nothing because the listener was removed.
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 3.0f}));
    // A listener may remove itself while it is being called; the other one still gets its second
    // call.
    EXPECT_EQ(selfRemoving, 1);
}

// Moves its object in the late step; the brain runs after it in the same frame.
struct LateMover : Behaviour {
    void OnLateUpdate() override { GetTransform()->Translate({0.0f, 0.0f, 1.0f}, false); }
};

TEST_F(CameraBrainTest, PlainCameraFollowsAfterTheLateStepAndAimsHard) {
    SceneObject* ball = SceneObject::Create("Ball");
    ball->AddComponent<LateMover>();
    VirtualCamera& vcam = MakeCamera("Level Camera", {0.0f, 0.0f, 0.0f}, 10);
    vcam.SetFollow(ball->GetTransform());
    vcam.SetLookAt(ball->GetTransform());
    vcam.SetFollowOffset({0.0f, 5.0f, -8.0f});
    vcam.SetFieldOfView(40.0f);
    runtime.Step(0.1);
    runtime.Step(0.1);
    const Vector3 ballAt = ball->GetTransform()->GetPosition();
    // Two steps have moved the ball by 1 each.
    EXPECT_EQ(ballAt, (Vector3{0.0f, 0.0f, 2.0f}));
    const Transform& t = *rig->GetTransform();
    // The rig stands at (0, 5, -6). Had the brain run before the late step, it would have seen the
    // ball one unit back and stood at z -7.
    EXPECT_TRUE(Vector3::Approximately(t.GetPosition(), ballAt + Vector3{0.0f, 5.0f, -8.0f}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(t.Forward(), (ballAt - t.GetPosition()).Normalized(), 1e-4f));
    EXPECT_EQ(camera.GetFieldOfView(), 40.0f);
    // Clearing the look-at target keeps the last aim.
    vcam.SetLookAt(nullptr);
    // Copied before the step, because t refers to the live transform.
    const Quaternion aim = t.GetRotation();
    runtime.Step(0.1);
    // The ball moves on in this step and the camera is still following it, but the rotation stays
    // as it was.
    EXPECT_TRUE(Quaternion::Approximately(t.GetRotation(), aim));
}

TEST_F(CameraBrainTest, DampedAimTurnsPartWayEachFrame) {
    SceneObject* target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    VirtualCamera& vcam = MakeCamera("Cam", {0.0f, 0.0f, 0.0f}, 10);
    vcam.SetLookAt(target->GetTransform());
    vcam.SetAimDamping(0.5f);
    // Gives the turn a known start, looking straight along z.
    runtime.Step(0.1);                                         // the first frame aims at once
    target->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});  // 90 degrees to the right
    runtime.Step(0.1);
    const float turned = Vector3::Angle(rig->GetTransform()->Forward(), Vector3::Forward());
    // Loose bounds on a turn of 90 degrees: the aim must have moved, but must not have arrived in
    // one frame.
    EXPECT_GT(turned, 5.0f);
    EXPECT_LT(turned, 85.0f);
    // Ten more seconds let the damped aim settle to within 0.1 degrees of the target.
    for (int i = 0; i < 100; ++i) runtime.Step(0.1);
    EXPECT_NEAR(Vector3::Angle(rig->GetTransform()->Forward(), Vector3::Right()), 0.0f, 0.1f);
}

}  // namespace
}  // namespace engine
