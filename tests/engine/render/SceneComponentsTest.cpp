// Particles, animator and renderers inside a headless runtime.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// Gives each test a fresh runtime, advanced by hand through Frames, so results depend on the
// number of steps and not on the clock. Scene objects are created without naming the runtime, so
// it has to exist before the first Create; as a fixture member it does.
class RuntimeFixture : public ::testing::Test {
protected:
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
    Runtime runtime;
};

using ParticleTest = RuntimeFixture;

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Each call adds another emitter to the same runtime, and the earlier ones go on being
    // stepped. The positions are therefore copied out after exactly 10 frames of the new emitter's
    // life; reading all three systems at the end would compare ages of 30, 20 and 10 frames.
    auto run = [&](std::uint32_t seed) {
        SceneObject* o = SceneObject::Create("fx");
        ParticleSettings s = ParticlePresets::Confetti();
        s.seed = seed;
        auto* ps = o->AddComponent<ParticleSystem>(s);
        ps->Play();
        Frames(10);
        std::vector<Vector3> positions;
        for (const Particle& p : ps->Particles()) positions.push_back(p.position);
        return positions;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would also compare equal, so the comparison below needs this first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, BurstsRateLifetimeAndOnce) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 10.0f;
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
    s.startLifetime = 0.3f;
    s.maxParticles = 1000;
    // Stands alone, without a scene object, and moves by Simulate alone, which lets the test
    // choose exact times.
    ParticleSystem ps(s);
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 5 + 1);  // the first burst and one from the rate
    ps.Simulate(0.45f);                    // t = 0.55: the second burst fired, the first ones died
    // By 0.55 s the rate owes 5 whole particles (10 * 0.55 = 5.5) and gave one in the first step,
    // so 4 are new, beside 3 from the second burst. The 6 older ones have aged 0.45 s, past their
    // 0.3 s lifetime.
    EXPECT_EQ(ps.ParticleCount(), 3 + 4);
    ps.Simulate(0.5f);  // past the duration: emission ends by itself
    // Playing and alive are separate: emission is over at t = 1.05, but particles born late in the
    // cycle still live. Another 0.5 s outlasts their 0.3 s.
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, LoopingRepeatsBurstsAndGravityPullsDown) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 2}};
    s.startLifetime = 10.0f;
    s.startSpeed = 0.0f;
    s.gravityModifier = 1.0f;
    ParticleSystem ps(s);
    ps.Play();
    for (int i = 0; i < 13; ++i) ps.Simulate(0.15f);  // 1.95 s: cycles start at 0, 0.5, 1 and 1.5
    // 4 cycles of 2 particles, none expired because the lifetime is 10 s. The 0.15 s steps do not
    // land on the cycle starts (0.5 falls between 0.45 and 0.6), so a burst must fire when a step
    // passes over its time.
    EXPECT_EQ(ps.ParticleCount(), 8);
    // The start speed is 0, so the whole drop comes from gravity.
    EXPECT_LT(ps.Particles().front().position.y, -5.0f);
    // With true, the living particles are removed at once as well; they had more than 8 s left.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, CapAndEmitterPosition) {
    SceneObject* o = SceneObject::Create("fx");
    o->GetTransform()->SetPosition(Vector3(3, 4, 5));
    ParticleSettings s;
    s.maxParticles = 4;
    auto* ps = o->AddComponent<ParticleSystem>(s);
    // Emit works without Play, and the request for 10 is cut to the cap of 4. No time passes
    // afterwards, so the particle is still where it was born, at the emitter's position.
    ps->Emit(10);
    ASSERT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(ps->Particles()[0].position, Vector3(3, 4, 5));
}

// Builds a small figure whose limbs are found by their object names. The arm hangs under the body
// and the legs under the root, so both a nested and a direct child are posed. The pointers belong
// to scene objects and are valid only while those live.
class AnimatorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        SceneObject* root = SceneObject::Create("Figure");
        animator = root->AddComponent<Animator>();
        SceneObject* body = SceneObject::Create("Body", root->GetTransform());
        legR = SceneObject::Create("LegR", root->GetTransform())->GetTransform();
        armL = SceneObject::Create("ArmL", body->GetTransform())->GetTransform();  // found at any depth
        SceneObject::Create("LegL", root->GetTransform());
    }
    // Angle away from the unrotated pose, without a sign, so a forward and a backward swing count
    // alike.
    float LegAngle() const { return Quaternion::Angle(Quaternion::Identity(), legR->GetLocalRotation()); }
    Animator* animator = nullptr;
    Transform* legR = nullptr;
    Transform* armL = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    animator->SetBool("Moving", true);
    animator->SetFloat("Speed", 2.0f);
    animator->SetInteger("Count", 3);
    animator->SetFloat("Moving", 5.0f);  // wrong type: ignored
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_FALSE(animator->GetBool("Unknown"));
    // The reset comes before anything consumed the trigger, so there is nothing left to consume.
    animator->SetTrigger("Shoot");
    animator->ResetTrigger("Shoot");
    EXPECT_FALSE(animator->ConsumeTrigger("Shoot"));
}

TEST_F(AnimatorTest, MovingSpeedAndShootDriveTheClips) {
    Frames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_LT(LegAngle(), 1.0f);

    animator->SetBool("Moving", true);
    animator->SetFloat("Speed", 1.0f);
    Frames(8);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // The leg passes through its rest pose while swinging, so one sample could read almost 0. The
    // largest angle over 40 frames does not depend on the moment.
    float maxSwing = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        maxSwing = std::max(maxSwing, LegAngle());
    }
    EXPECT_GT(maxSwing, 20.0f);
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), armL->GetLocalRotation()), 1.0f);

    animator->SetFloat("Speed", 2.0f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Sprint");

    // The kick takes over although Moving and Speed still ask for a sprint. Those parameters stay
    // set, so when the kick ends after at most 40 frames (about 0.67 s) the state returns to
    // Sprint by itself.
    animator->SetTrigger("Shoot");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
    EXPECT_FALSE(animator->ConsumeTrigger("Shoot"));  // the kick used it
    Frames(40);                                       // longer than the kick
    EXPECT_EQ(animator->CurrentStateName(), "Sprint");
    animator->SetBool("Moving", false);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ALimbDestroyedWhileRunningIsLeftAlone) {
    animator->SetBool("Moving", true);
    animator->SetFloat("Speed", 1.0f);
    Frames(5);
    // Destroyed after 5 frames, when the animator has already been posing this leg. The fixture's
    // legR must not be used from here on, so the check reads the arm.
    Destroy(*legR->GetSceneObject());
    Frames(20);  // posing the other limbs goes on; the gone one is never touched
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), armL->GetLocalRotation()), 1.0f);
}

using SkinnedMeshRendererTest = RuntimeFixture;

TEST_F(SkinnedMeshRendererTest, SwappingTheMaterialRecoloursOnlySkinParts) {
    SceneObject* root = SceneObject::Create("Figure");
    auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
    auto* shirt = SceneObject::Create("Body", root->GetTransform())
                      ->AddComponent<MeshRenderer>(Meshes::Capsule(), nullptr);
    shirt->SetSkinPart(true);
    auto* head = SceneObject::Create("Head", root->GetTransform())
                     ->AddComponent<MeshRenderer>(Meshes::Sphere(), nullptr);
    const auto red = Material::Create("Shooter", Color::Red());
    // One call on the root reaches the renderers below it that are marked as skin parts. The head
    // is not marked and keeps the null material it was made with.
    skinned->SetSharedMaterial(red);
    EXPECT_EQ(skinned->GetSharedMaterial(), red);
    EXPECT_EQ(shirt->GetSharedMaterial(), red);
    EXPECT_EQ(head->GetSharedMaterial(), nullptr);
}

}  // namespace
}  // namespace engine
