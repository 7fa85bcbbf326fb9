// Shakes played through the camera manager: envelopes, composition into the rendering
// camera's view after the brain, removal when done and the view given back.
#include <cmath>
#include <numbers>

#include "CameraFixture.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace cameratest {
namespace {

struct ShakeTest : CameraFixture {
    ShakeTest() {
        Cam(0).Transition();
        Frames(1);
    }
    Camera& View() { return *manager->Camera(); }
    // What the view would be without shakes.
    Matrix4x4 Plain() {
        return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * manager->GetTransform()->WorldToLocalMatrix();
    }
    static void ExpectNear(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << "element " << i;
    }
    // The shake's offset in camera space, recovered from the view.
    Vector3 ViewOffset() { return (View().GetWorldToCameraMatrix() * Plain().Inverse()).GetPosition(); }
};

TEST_F(ShakeTest, AuthoredShakeCalmsDownAndGivesTheViewBack) {
    auto* asset = Assets::Load<Shake>("config/HitShake.json");
    ASSERT_NE(asset, nullptr);
    Ref<Shake> copy = asset->Play();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), asset);
    EXPECT_EQ(Manager::Shakes().size(), 1u);

    float largest = 0.0f;
    for (int frame = 1; frame < 16; ++frame) {  // 0.75 s of 0.8
        runtime.Step(0.05);
        ASSERT_TRUE(View().HasCustomWorldToCameraMatrix()) << frame;
        const Vector3 offset = ViewOffset();
        const float envelope = 0.5f * (1.0f - copy->Progress());
        EXPECT_LE(std::abs(offset.x), envelope + 1e-4f) << frame;
        EXPECT_LE(std::abs(offset.y), envelope + 1e-4f) << frame;
        EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
        largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
    }
    EXPECT_GT(largest, 0.05f) << "the shake moved the view";
    runtime.Step(0.05);
    EXPECT_FALSE(View().HasCustomWorldToCameraMatrix())
        << "the last shake ended: the view is the engine's again";
    EXPECT_TRUE(Manager::Shakes().empty());
    EXPECT_FALSE(copy) << "the finished copy is destroyed";
    EXPECT_EQ(asset->startTime, 0.0) << "the asset itself never plays";
}

TEST_F(ShakeTest, PlayingShakesComposeNewestFirst) {
    Shake* older = manager->ShakePlay(Shake::SmoothTypes::Constant, Shake::NoiseTypes::Sin, {0.3f, 0, 0},
                                      {0, 5, 0}, 3.0f, 0.5f);
    Shake* newer = manager->ShakePlay(Shake::SmoothTypes::Constant, Shake::NoiseTypes::Perlin,
                                      {0, 0.2f, 0.1f}, {1, 0, 2}, 7.0f, 1.5f);
    Ref<Shake> olderRef = older;
    runtime.Step(0.125);
    ExpectNear(View().GetWorldToCameraMatrix(), newer->ComputeMatrix() * older->ComputeMatrix() * Plain());
    Frames(3, 0.125);  // 0.5 s: the older one counts a last time, then is removed
    EXPECT_FALSE(olderRef);
    runtime.Step(0.125);
    ExpectNear(View().GetWorldToCameraMatrix(), newer->ComputeMatrix() * Plain());
    Frames(6, 0.125);
    EXPECT_TRUE(View().HasCustomWorldToCameraMatrix());
    runtime.Step(0.125);  // 1.5 s
    EXPECT_FALSE(View().HasCustomWorldToCameraMatrix());
}

TEST_F(ShakeTest, EnvelopesOverTime) {
    const Vector3 one{1, 1, 1};
    // A looping ease-in-out fades in over one second, then stays at full strength.
    Shake* looping = manager->ShakePlay(Shake::SmoothTypes::EaseInOut, Shake::NoiseTypes::Sin, one, {}, 1.0f);
    // A fixed ease-in-out peaks at half the extents when its eased progress reaches 0.5.
    Shake* fixed =
        manager->ShakePlay(Shake::SmoothTypes::EaseInOut, Shake::NoiseTypes::Sin, one, {}, 1.0f, 3.0f);
    EXPECT_EQ(looping->smooth, Shake::SmoothTypes::EaseIn);
    EXPECT_EQ(looping->duration, Shake::TRANSITION_DURATION);
    const float peakTime = 3.0f * 2.0f / std::numbers::pi_v<float> * std::asin(0.5f);  // 1 s
    const double start = Time::GameTime();
    struct Sample {
        double at;
        float looping;
        float fixed;
    };
    const float rising = std::sin(std::numbers::pi_v<float> / 4.0f);  // progress half way through a second
    for (const Sample& s : {Sample{0.5, rising, 0.2588f}, Sample{peakTime, 1.0f, 0.5f},
                            Sample{2.0, 1.0f, 0.134f}, Sample{2.9, 1.0f, 0.0014f}}) {
        while (Time::GameTime() < start + s.at - 1e-6)
            runtime.Step(std::min(0.05, start + s.at - Time::GameTime()));
        EXPECT_NEAR(looping->AdjustExtents(one).x, s.looping, 1e-3f) << s.at;
        EXPECT_NEAR(fixed->AdjustExtents(one).x, s.fixed, 1e-3f) << s.at;
    }

    // Stop(false) on a shake of one second or less changes nothing; on the looping one it
    // starts a one-second fade-out.
    Shake* brief =
        manager->ShakePlay(Shake::SmoothTypes::Constant, Shake::NoiseTypes::Sin, one, {}, 1.0f, 0.5f);
    brief->Stop(false);
    EXPECT_EQ(brief->smooth, Shake::SmoothTypes::Constant);
    EXPECT_EQ(brief->duration, 0.5f);
    looping->Stop(false);
    Ref<Shake> loopingRef = looping;
    Frames(10, 0.05);
    EXPECT_NEAR(looping->AdjustExtents(one).x, 1.0f - rising, 1e-3f);
    Frames(10, 0.05);
    EXPECT_FALSE(loopingRef);

    // Stop(true) ends a looping shake at the next composition.
    Ref<Shake> other =
        manager->ShakePlay(Shake::SmoothTypes::Constant, Shake::NoiseTypes::Sin, one, {}, 1.0f);
    other->Stop(true);
    runtime.Step(0.01);
    EXPECT_FALSE(other);
}

TEST_F(ShakeTest, EdgeShakes) {
    // No duration: progress 1 at once, never 0/0; removed at the next composition.
    Ref<Shake> instant =
        manager->ShakePlay(Shake::SmoothTypes::EaseOut, Shake::NoiseTypes::Perlin, {1, 1, 1}, {}, 5.0f, 0.0f);
    EXPECT_EQ(instant->Progress(), 1.0f);
    EXPECT_TRUE(instant->IsDone());
    runtime.Step(0.05);
    EXPECT_FALSE(instant);
    EXPECT_FALSE(View().HasCustomWorldToCameraMatrix());

    // Rotation only: the view rolls about its forward axis by at most 2 degrees.
    Shake* roll =
        manager->ShakePlay(Shake::SmoothTypes::Constant, Shake::NoiseTypes::Sin, {}, {0, 0, 2}, 4.0f, 5.0f);
    for (int frame = 0; frame < 20; ++frame) {
        runtime.Step(0.05);
        const Matrix4x4 m = roll->ComputeMatrix();
        EXPECT_EQ(m.GetPosition(), Vector3{});
        const Vector3 right = m.MultiplyVector({1, 0, 0});
        EXPECT_NEAR(right.z, 0.0f, 1e-5f);
        EXPECT_LE(std::abs(std::atan2(right.y, right.x)) * 180.0f / std::numbers::pi_v<float>, 2.0f + 1e-3f);
    }

    // Shakes run on game time: frozen while it is stopped.
    Time::SetTimeScale(0.0f);
    const float frozen = roll->Progress();
    Frames(5);
    EXPECT_EQ(roll->Progress(), frozen);
    Time::SetTimeScale(1.0f);

    // A copy destroyed elsewhere is skipped, and the view is given back.
    Destroy(*roll);
    Frames(2);
    EXPECT_TRUE(Manager::Shakes().empty());
    EXPECT_FALSE(View().HasCustomWorldToCameraMatrix());
}

}  // namespace
}  // namespace cameratest
