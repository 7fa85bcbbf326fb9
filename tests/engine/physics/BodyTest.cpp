// Rigid bodies in small scenes: falling, bouncing, flight, forces, constraints, kinematic
// pushing, transform teleports and run-to-run determinism.
#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

using PhysicsBodies = PhysicsScene;

TEST_F(PhysicsBodies, BallDroppedOnGroundComesToRestOnIt) {
    Ground();
    Rigidbody* ball = Ball({0.0f, 3.0f, 0.0f});
    // The fall of 2.75 units takes about 0.75 s, which leaves more than 2 s to settle. At rest the
    // centre is one radius, 0.25, above the ground.
    Seconds(3.0f);
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.02f);
    EXPECT_LT(ball->GetVelocity().Length(), 0.05f);
}

// Highest point of the ball's centre after its first contact with the ground.
float ReboundHeight(PhysicsScene& scene, Rigidbody* ball, int steps) {
    float best = 0.0f;
    // Heights count only after the velocity has first turned upward; otherwise the drop height
    // itself would be the maximum. A ball that does not move up at all gives 0.
    bool falling = true;
    for (int i = 0; i < steps; ++i) {
        scene.runtime.Step(scene.dt);
        const float vy = ball->GetVelocity().y;
        if (falling && vy > 0.0f) falling = false;
        if (!falling) best = std::max(best, ball->GetTransform()->GetPosition().y);
    }
    return best;
}

TEST_F(PhysicsBodies, LowerBouncinessBouncesLess) {
    struct Case {
        float bounciness;
        float minHeight;
        float maxHeight;
    };
    // Dropped from 2.25 (2 above rest): an ideal bounce of restitution e climbs 2 e^2.
    const Case cases[] = {{0.0f, 0.0f, 0.28f}, {0.5f, 0.55f, 0.85f}, {0.9f, 1.4f, 1.95f}};
    // Starts below any possible height, so the first case passes the comparison with its
    // predecessor.
    float previous = -1.0f;
    for (const Case& c : cases) {
        // Removes the ground and ball of the previous case, which would otherwise still be in the
        // way.
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        // Ground and ball get the same value, so averaging the two or taking the smaller or larger
        // gives the same restitution. With 0.5 the centre should reach 0.25 + 2 * 0.25 = 0.75, and
        // with 0.9 it should reach 1.87.
        Ground(c.bounciness);
        Rigidbody* ball = Ball({0.0f, 2.25f, 0.0f}, 0.25f, c.bounciness);
        const float height = ReboundHeight(*this, ball, 150);
        EXPECT_GT(height, c.minHeight) << "bounciness " << c.bounciness;
        EXPECT_LT(height, c.maxHeight) << "bounciness " << c.bounciness;
        EXPECT_GT(height, previous) << "bounciness " << c.bounciness;
        previous = height;
    }
}

TEST_F(PhysicsBodies, VelocityChangeFliesCloseToTheAnalyticParabola) {
    Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f});
    ball->AddForce({10.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    // The step updates velocity before position, so the ball falls slightly below the true
    // parabola by 9.81 * dt * t / 2. After 50 steps, at t = 1, that is about 0.098, which the
    // tolerance of 0.12 on y allows for. Nothing accelerates x, so its tolerance is much tighter.
    for (int step = 1; step <= 50; ++step) {
        Steps(1);
        const float t = step * dt;
        const Vector3 p = Pos(ball);
        ASSERT_NEAR(p.x, 10.0f * t, 1e-3f) << "t=" << t;
        ASSERT_NEAR(p.y, 1.0f + 5.0f * t - 0.5f * 9.81f * t * t, 0.12f) << "t=" << t;
        ASSERT_NEAR(p.z, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsBodies, ForceModesScaleWithMassAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;
    };
    // A push of 6 on a body of mass 3 for one step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, 6.0f / 3.0f * 0.02f},
                          {ForceMode::Acceleration, 6.0f * 0.02f},
                          {ForceMode::Impulse, 6.0f / 3.0f},
                          {ForceMode::VelocityChange, 6.0f}};
    // Expected speeds are 0.04, 0.12, 2 and 6: the first two modes act over the step time, and
    // just Force and Impulse divide by the mass.
    for (const Case& c : cases) {
        Rigidbody* body = Ball({0.0f, 0.0f, 0.0f});
        // Gravity is off so that the push is the one thing that changes the velocity.
        body->SetUseGravity(false);
        body->SetMass(3.0f);
        body->AddForce({6.0f, 0.0f, 0.0f}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->GetVelocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
        // The next ball is created at the same spot, so this one has to be gone at once or the two
        // would overlap.
        DestroyImmediate(*body->GetSceneObject());
    }
}

TEST_F(PhysicsBodies, RelativeAccelerationActsAlongTheBodysOwnAxes) {
    Rigidbody* body = Ball({0.0f, 0.0f, 0.0f});
    body->SetUseGravity(false);
    // Acceleration must ignore the mass. If it were treated as a force, the final speed would be
    // 1.25 instead of 5.
    body->SetMass(4.0f);
    // Keeps the body's axes fixed, so the push stays along world +x for the whole run.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    body->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // own +z is world +x
    for (int i = 0; i < 50; ++i) {
        // A push lasts for one step, so it is added again before each: 50 * 5 * 0.02 = 5 units/s.
        body->AddRelativeForce({0.0f, 0.0f, 5.0f}, ForceMode::Acceleration);
        Steps(1);
    }
    const Vector3 v = body->GetVelocity();
    EXPECT_NEAR(v.x, 5.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(PhysicsBodies, FrozenRotationKeepsAPostUprightUnderAnOffCentreForce) {
    // The free run is the control: it shows that the same push really does tip a post that is not
    // held.
    for (bool frozen : {true, false}) {
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        Ground();
        SceneObject* o = Object("Post", {0.0f, 1.0f, 0.0f});
        auto* body = o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->SetSize({0.5f, 2.0f, 0.5f});
        if (frozen)
            body->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationZ);
        // Lets the post settle on the ground before it is pushed.
        Steps(10);
        for (int i = 0; i < 15; ++i) {
            // The point is 0.9 above the centre, close to the top of the 2-unit post, and is
            // worked out again each step so that it follows the body.
            body->AddForceAtPosition({40.0f, 0.0f, 0.0f}, Pos(body) + Vector3{0.0f, 0.9f, 0.0f});
            Steps(1);
        }
        Steps(10);
        const float tilt = Vector3::Angle(o->GetTransform()->Up(), Vector3::Up());
        if (frozen) {
            EXPECT_LT(tilt, 0.5f);
            EXPECT_GT(Pos(body).x, 0.2f) << "the push still moves it";
        } else {
            EXPECT_GT(tilt, 10.0f);
        }
    }
}

TEST_F(PhysicsBodies, KinematicCapsulePushesARestingBall) {
    // Both ways of moving a kinematic body have to push what is in front of it, whether the target
    // goes through the body or through its transform.
    enum class Drive { MovePosition, Transform };
    for (Drive drive : {Drive::MovePosition, Drive::Transform}) {
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        Ground();
        Rigidbody* ball = Ball({0.0f, 0.25f, 0.0f});
        Rigidbody* capsule = Capsule({-2.0f, 0.9f, 0.0f}, true);
        Steps(5);
        for (int i = 0; i < 60; ++i) {
            // Each step advances 3 * 0.02 = 0.06, so 60 steps take the capsule from -2 to 1.6.
            const Vector3 next = Pos(capsule) + Vector3{3.0f * dt, 0.0f, 0.0f};
            if (drive == Drive::MovePosition) {
                capsule->MovePosition(next);
            } else {
                capsule->GetTransform()->SetPosition(next);
            }
            Steps(1);
        }
        const float capsuleX = Pos(capsule).x;
        EXPECT_NEAR(capsuleX, 1.6f, 1e-3f) << "the capsule goes exactly where it is moved";
        // The limit is a little under the 0.52 at which the next test places the same two shapes
        // just touching.
        EXPECT_GT(Pos(ball).x, capsuleX + 0.45f) << "the ball stays ahead of the capsule";
        EXPECT_NEAR(Pos(ball).z, 0.0f, 0.05f);
    }
}

TEST_F(PhysicsBodies, KinematicBodyPlacedRightAfterCreationDoesNotSweepThere) {
    Ground();
    Rigidbody* ball = Ball({0.0f, 0.25f, 0.0f});
    Steps(5);
    Rigidbody* capsule = Capsule({-10.0f, 0.9f, 0.0f}, true);
    // No step has run since the capsule was created, so this must count as its starting place.
    // Taken as motion, 9.48 units in one step would be about 474 units/s and would knock the ball
    // away.
    capsule->GetTransform()->SetPosition({-0.52f, 0.9f, 0.0f});  // just touching the ball
    Steps(10);
    EXPECT_LT(ball->GetVelocity().Length(), 0.5f);
    EXPECT_NEAR(Pos(ball).x, 0.0f, 0.1f);
    // Setting the body's position teleports too, even from far away.
    capsule->SetPosition({-10.0f, 0.9f, 0.0f});
    // Steps with the capsule far away, so that the jump back starts from a place the world has
    // already seen.
    Steps(2);
    // Read again because the ball may have shifted slightly during the first part.
    const float ballX = Pos(ball).x;
    capsule->SetPosition({ballX + 0.52f, 0.9f, 0.0f});
    Steps(10);
    EXPECT_LT(ball->GetVelocity().Length(), 0.5f);
    EXPECT_NEAR(Pos(ball).x, ballX, 0.1f);
}

TEST_F(PhysicsBodies, CodeTeleportOfADynamicBodysTransformIsRespected) {
    Rigidbody* ball = Ball({0.0f, 5.0f, 0.0f});
    // Builds up a downward speed of about 1.96, so the check below can tell a kept velocity from a
    // cleared one.
    Steps(10);
    ball->GetTransform()->SetPosition({3.0f, 10.0f, -2.0f});
    EXPECT_EQ(ball->GetPosition(), (Vector3{3.0f, 10.0f, -2.0f})) << "seen before the next step";
    const float vy = ball->GetVelocity().y;
    Steps(1);
    const Vector3 p = Pos(ball);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
    // Gravity is added to the velocity first and the new velocity then moves the body: 10 +
    // (-1.962 - 0.196) * 0.02 is about 9.957.
    EXPECT_NEAR(p.y, 10.0f + (vy - 9.81f * dt) * dt, 1e-4f) << "the velocity is kept";
}

TEST_F(PhysicsBodies, PlayersClearingVelocityAndMovingEachStepGoExactlyWhereMoved) {
    Ground();
    Rigidbody* player = Capsule({0.0f, 0.9f, 0.0f}, false);
    // Without this the capsule could tip over, and its height would no longer be comparable with
    // restY.
    player->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(20);
    const float restY = Pos(player).y;
    for (int i = 0; i < 50; ++i) {
        // Clearing the velocity removes what gravity and contacts added in the last step, so the
        // move alone decides the path: 50 * 4 * 0.02 = 4 units.
        player->SetVelocity(Vector3::Zero());
        player->SetAngularVelocity(Vector3::Zero());
        player->MovePosition(Pos(player) + Vector3{0.0f, 0.0f, 4.0f * dt});
        Steps(1);
    }
    EXPECT_NEAR(Pos(player).z, 4.0f, 0.01f);
    EXPECT_NEAR(Pos(player).y, restY, 0.02f);
}

TEST_F(PhysicsBodies, ScaleOfTheTransformSizesTheShape) {
    Ground();
    Rigidbody* ball = Ball({0.0f, 2.0f, 0.0f}, 0.25f);
    // The scale changes after the collider exists, so the shape has to follow it. The radius
    // becomes 2 * 0.25 = 0.5, which is also the height at rest.
    ball->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Seconds(2.0f);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
}

// The same inputs give bit-identical poses on every run.
std::vector<float> RunPile() {
    // The runtime is local, so each call builds its scene from nothing and carries no state over
    // from the previous run.
    Runtime runtime;
    PhysicsWorld::Of(runtime);
    auto* ground = SceneObject::Create("Ground")->AddComponent<BoxCollider>();
    ground->SetSize({20.0f, 1.0f, 20.0f});
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = SceneObject::Create("B" + std::to_string(i));
        // The bodies are 0.5 tall and 0.6 apart in height, so none overlap at the start. The small
        // x and z offsets make the pile topple unevenly, which gives the solver many changing
        // contacts.
        o->GetTransform()->SetPosition({0.1f * i, 0.5f + 0.6f * i, 0.05f * (i % 3)});
        bodies.push_back(o->AddComponent<Rigidbody>());
        if (i % 2) {
            o->AddComponent<SphereCollider>()->SetRadius(0.25f);
        } else {
            o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        }
    }
    // A sideways kick to one sphere in the middle adds collisions between neighbours.
    bodies[3]->AddForce({2.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    const float dt = runtime.GetTime().FixedDeltaTime();
    for (int i = 0; i < 150; ++i) runtime.Step(dt);
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
        const Vector3 p = b->GetPosition();
        const Quaternion q = b->GetRotation();
        // Seven floats for each body, in creation order, so the position of a mismatch tells which
        // body and which component differ.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminism, SameSceneGivesIdenticalPosesRunToRun) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    // Compared exactly, with no tolerance, because a tiny difference would grow over further
    // steps.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physicstest
