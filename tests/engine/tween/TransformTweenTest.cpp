// Transform tweens inside a running runtime: the manager joins the frame on
// first use, follows the game or the real clock, and lets go of destroyed objects.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Easing.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    // Members are built in this order: the runtime has to exist before an object is created, and
    // the object before its transform is taken.
    Runtime runtime;
    SceneObject* object = SceneObject::Create("Hand");
    Transform& transform = *object->GetTransform();
};

TEST_F(TransformTweenTest, MoveReachesTheEasedMiddleThenTheExactEnd) {
    const Vector3 end{1.0f, 2.0f, 3.0f};
    Tweens::Move(transform, end, 0.1f);
    // The fixture adds no manager itself; the first tween has brought it in.
    EXPECT_NE(runtime.GetSystem<TweenManager>(), nullptr);
    runtime.Step(0.05);
    // The move starts at the origin, and out-quad at one half is 0.75, so the expected point is
    // (0.75, 1.5, 2.25).
    EXPECT_TRUE(Vector3::Approximately(transform.GetPosition(), end * Easing::OutQuad(0.5f), 1e-4f));
    // Ends at 0.11 s, past the duration; the overshoot must not show in the final position.
    runtime.Step(0.06);
    EXPECT_EQ(transform.GetPosition(), end);
}

TEST_F(TransformTweenTest, LocalAxisScaleAndRotationTweens) {
    SceneObject* child = SceneObject::Create("Gfx", &transform);
    Transform& gfx = *child->GetTransform();
    // With the parent away from the origin, a tween that mixed up local and world space would miss
    // the expected child position. Only y may change; x 1 and z 2 must survive.
    transform.SetPosition({5.0f, 0.0f, 0.0f});
    gfx.SetLocalPosition({1.0f, 0.0f, 2.0f});
    Tweens::LocalMoveY(gfx, 1.0f, 0.1f);
    Tweens::Scale(transform, 2.0f, 0.1f).SetEase(Ease::Linear);
    Tweens::Rotate(transform, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    runtime.Step(0.05);
    EXPECT_NEAR(transform.GetLocalScale().x, 1.5f, 1e-4f);
    runtime.Step(0.05);
    EXPECT_TRUE(Vector3::Approximately(gfx.GetLocalPosition(), {1.0f, 1.0f, 2.0f}, 1e-5f));
    EXPECT_EQ(transform.GetLocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    // Brings the rotation to 0.5 s of its 1 s, half of 90 degrees.
    runtime.Step(0.2);
    runtime.Step(0.2);
    EXPECT_NEAR(Quaternion::Angle(transform.GetRotation(), Quaternion::Identity()), 45.0f, 0.05f);
}

TEST_F(TransformTweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    SceneObject* other = SceneObject::Create("Ui");
    Tweens::LocalMoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(*other->GetTransform(), 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTimeMode(TweenTime::Real);
    Time::SetTimeScale(0.0f);
    // Half a second of real time takes the second tween halfway to 10, while the paused one stays
    // at exactly 0.
    for (int i = 0; i < 5; ++i) runtime.Step(0.1);
    EXPECT_EQ(transform.GetLocalPosition().x, 0.0f);
    EXPECT_NEAR(other->GetTransform()->GetLocalPosition().x, 5.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TransformTweenTest, CompleteByTransformAndDestroyedObjects) {
    int completions = 0;
    Tweens::LocalMoveY(transform, 1.0f, 0.1f).OnComplete([&] { ++completions; });
    runtime.Step(0.02);
    // Returns how many tweens it ended. The value jumps to its end and the callback runs within
    // the call, although only 0.02 s had passed.
    EXPECT_EQ(Tweens::Complete(transform), 1);
    EXPECT_EQ(transform.GetLocalPosition().y, 1.0f);
    EXPECT_EQ(completions, 1);

    Tween doomed = Tweens::Move(transform, {9.0f, 9.0f, 9.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween killedLate = Tweens::Scale(transform, 3.0f, 1.0f);
    runtime.Step(0.1);
    Destroy(*object);
    runtime.Step(0.1);  // the destruction takes effect at the end of this frame
    killedLate.Kill();  // safe: the handle, not the object, is asked
    // Runs well past both durations, so a tween that had survived its object would have finished
    // and raised the count above 1.
    for (int i = 0; i < 12; ++i) runtime.Step(0.1);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_FALSE(killedLate.IsActive());
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
