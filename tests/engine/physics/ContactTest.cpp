// Trigger and collision callbacks, the layer matrix, trigger switching and continuous
// detection, in small scenes.
#include "engine/physics/LayerMask.h"
#include "engine/routine/Waits.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

class PhysicsContacts : public PhysicsScene {
public:
    // A goal trigger on the "Goal" layer across the ball's path at z = 5.
    BoxCollider* Goal() {
        return StaticBox("Goal", {0.0f, 0.0f, 5.0f}, {3.0f, 2.0f, 1.0f}, LayerMask::NameToLayer("Goal"),
                         true);
    }
    // A ball without gravity rolling through the goal along +z.
    Rigidbody* FlyingBall(float speed) {
        Rigidbody* ball = Ball({0.0f, 0.0f, 0.0f});
        // Without gravity the ball keeps its height and speed, so its place at a given time is
        // simply speed * t.
        ball->SetUseGravity(false);
        ball->SetVelocity({0.0f, 0.0f, speed});
        return ball;
    }
};

TEST_F(PhysicsContacts, BallThroughTheGoalTriggerEntersOnceAndExitsOnce) {
    BoxCollider* goal = Goal();
    // Both sides carry a log, since a trigger pair has to be reported to the trigger and to the
    // object that enters it.
    auto* goalLog = goal->GetSceneObject()->AddComponent<ContactLog>();
    Rigidbody* ball = FlyingBall(5.0f);
    auto* ballLog = ball->GetSceneObject()->AddComponent<ContactLog>();
    bool sawGoalLayer = false;
    ballLog->onEnter = [&](Collider& other) {
        sawGoalLayer = LayerMask::GetMask({"Goal"}).Contains(other.GetLayer());
    };
    // At 5 units/s the ball is at z = 5 after one second, in the middle of the goal: the enter is
    // due and the exit is not. The next second takes it well past the far side.
    Seconds(1.0f);
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:Goal"})) << "inside the goal, no repeats";
    EXPECT_TRUE(sawGoalLayer);
    Seconds(1.0f);
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:Goal", "exit:Goal"}));
    EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_GT(Pos(ball).z, 10.0f) << "a trigger never blocks";
}

// Within one fixed step: physics-step callbacks, the world step, contact callbacks, then
// routines waiting for the physics step.
class StepOrder : public ContactLog {
public:
    // Borrowed from the test, which has to set it before the first step, because the callbacks use
    // it without a null check.
    std::vector<std::string>* order = nullptr;
    void OnPhysicsStep() override { order->push_back("OnPhysicsStep"); }
    void OnTriggerEnter(Collider& other) override {
        order->push_back("OnTriggerEnter");
        // Passes the event on, so the normal log is still kept.
        ContactLog::OnTriggerEnter(other);
    }
    Routine AfterStep() {
        // Suspends the routine until the physics step is done; the entry below is written when it
        // resumes.
        co_await NextPhysicsStep();
        order->push_back("routine");
    }
};

TEST_F(PhysicsContacts, ContactCallbacksComeBetweenThePhysicsStepAndItsWaitingRoutines) {
    Goal();
    // The ball starts inside the goal, so the first fixed step already produces an enter.
    Rigidbody* ball = Ball({0.0f, 0.0f, 5.0f});
    ball->SetUseGravity(false);
    std::vector<std::string> order;
    auto* probe = ball->GetSceneObject()->AddComponent<StepOrder>();
    probe->order = &order;
    runtime.Step(dt / 2);  // starts the behaviour; no fixed step fits yet
    // Drops whatever was recorded during start-up, so the list holds just the one step being
    // tested.
    order.clear();
    // Started before the second half step, so that it waits for the very step that reports the
    // trigger.
    probe->StartRoutine(probe->AfterStep());
    // The two halves add up to one fixed step, so each callback runs once.
    runtime.Step(dt / 2);
    EXPECT_EQ(order, (std::vector<std::string>{"OnPhysicsStep", "OnTriggerEnter", "routine"}));
}

TEST_F(PhysicsContacts, PairEndingWhileInsideReportsOneExit) {
    // Four ways for an overlap to end without the ball moving out. Each must still produce the
    // exit, or a script that counts objects inside would keep a stale entry.
    enum class End { DisableBall, DestroyBall, DeactivateBall, GoalStopsBeingTrigger };
    for (End end : {End::DisableBall, End::DestroyBall, End::DeactivateBall, End::GoalStopsBeingTrigger}) {
        SCOPED_TRACE(static_cast<int>(end));
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        BoxCollider* goal = Goal();
        auto* goalLog = goal->GetSceneObject()->AddComponent<ContactLog>();
        Rigidbody* ball = Ball({0.0f, 0.0f, 5.0f});
        ball->SetUseGravity(false);
        // The ball is created inside the goal, and starting there counts as entering.
        Steps(2);
        ASSERT_EQ(goalLog->events, (std::vector<std::string>{"enter:Ball"}));
        switch (end) {
            case End::DisableBall:
                ball->GetComponent<SphereCollider>()->SetEnabled(false);
                break;
            case End::DestroyBall:
                Destroy(*ball->GetSceneObject());
                break;
            case End::DeactivateBall:
                ball->GetSceneObject()->SetActive(false);
                break;
            case End::GoalStopsBeingTrigger:
                goal->SetTrigger(false);
                break;
        }
        Steps(3);
        EXPECT_EQ(goalLog->Count("enter:"), 1);
        // The exit still carries the name Ball, even in the case where the ball is destroyed.
        EXPECT_EQ(goalLog->Count("exit:Ball"), 1);
        if (end == End::GoalStopsBeingTrigger) {
            // The exit comes before the new collision, so the collision is the last entry.
            EXPECT_EQ(goalLog->events.back(), "collide:Ball") << "now a solid pair";
        }
    }
}

TEST_F(PhysicsContacts, DestroyingAnotherColliderInsideACallbackIsSafe) {
    BoxCollider* goal = Goal();
    auto* goalLog = goal->GetSceneObject()->AddComponent<ContactLog>();
    // The balls are 1 unit apart with a radius of 0.25. Both are inside the 3-unit goal and do not
    // touch each other, so both pairs are found in the same step.
    Rigidbody* first = Ball({0.5f, 0.0f, 5.0f}, 0.25f, 0.0f, 0, "First");
    Rigidbody* second = Ball({-0.5f, 0.0f, 5.0f}, 0.25f, 0.0f, 0, "Second");
    first->SetUseGravity(false);
    second->SetUseGravity(false);
    // The reference turns empty once the object is destroyed, unlike the plain pointer, which
    // would be left dangling.
    const Ref<SceneObject> secondObject(second->GetSceneObject());
    goalLog->onEnter = [&](Collider& other) {
        // The check on the reference prevents a second destroy if First is reported again.
        if (other.GetName() == "First" && secondObject) DestroyImmediate(*secondObject.Get());
    };
    Steps(3);
    EXPECT_FALSE(secondObject);
    // "Second" was destroyed after its pair was found: it leaves with an exit, not a late enter.
    EXPECT_EQ(goalLog->events, (std::vector<std::string>{"enter:First", "exit:Second"}));
}

TEST_F(PhysicsContacts, BodyDestroyedInItsCollisionCallbackLeavesAStaticCollider) {
    Ground();
    Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f});
    auto* log = ball->GetSceneObject()->AddComponent<ContactLog>();
    const Ref<Rigidbody> body(ball);
    log->onCollide = [&](const Collision&) {
        // Removes just the body. The scene object and its collider stay, and so does the log whose
        // callback is running.
        if (body) DestroyImmediate(*body.Get());
    };
    Seconds(1.0f);
    // Stops the test here if the callback never ran, since the rest depends on the body being
    // gone.
    ASSERT_FALSE(body);
    // Read through the log component, because the ball pointer is no longer valid.
    const Vector3 where = Pos(log);
    Seconds(0.5f);
    EXPECT_EQ(Pos(log), where) << "without its body the ball no longer moves";
    RaycastHit hit;
    // The ray starts 2 units above the ball and points down, so it meets the ball before the
    // ground. A hit without a body shows that the collider is now static.
    ASSERT_TRUE(world.Raycast(Ray(where + Vector3{0.0f, 2.0f, 0.0f}, Vector3::Down()), hit, 5.0f,
                              LayerMask::Everything(), false));
    EXPECT_EQ(hit.collider->GetName(), "Ball");
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(PhysicsContacts, ColliderSwitchedToTriggerStopsBlocking) {
    enum class Switch { None, Wall, Ball };
    // None is the control, showing that the wall does block. The other two show that one trigger
    // in the pair, on either side, is enough to let the ball through.
    for (Switch which : {Switch::None, Switch::Wall, Switch::Ball}) {
        SCOPED_TRACE(static_cast<int>(which));
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        BoxCollider* wall = StaticBox("Wall", {0.0f, 0.0f, 3.0f}, {4.0f, 4.0f, 0.5f});
        Rigidbody* ball = FlyingBall(6.0f);
        // The ball has covered 5 * 6 * 0.02 = 0.6 units and is still short of the wall, whose near
        // face is at z = 2.75.
        Steps(5);
        if (which == Switch::Wall) wall->SetTrigger(true);
        if (which == Switch::Ball) ball->GetComponent<SphereCollider>()->SetTrigger(true);
        Seconds(1.0f);
        if (which == Switch::None) {
            // A blocked ball stops with its centre near 2.75 - 0.25 = 2.5.
            EXPECT_LT(Pos(ball).z, 2.8f);
        } else {
            EXPECT_GT(Pos(ball).z, 5.0f);
        }
    }
}

TEST_F(PhysicsContacts, CollisionEnterOnceWithContactsAndRelativeVelocity) {
    Ground();
    Rigidbody* ball = Ball({0.0f, 1.25f, 0.0f});
    auto* log = ball->GetSceneObject()->AddComponent<ContactLog>();
    Seconds(2.0f);  // falls 1 unit, then rests
    ASSERT_EQ(log->events, (std::vector<std::string>{"collide:Ground"})) << "resting does not repeat it";
    const Collision& c = log->collisions[0];
    EXPECT_FALSE(c.rigidbody) << "the ground is static";
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_GT(p.normal.y, 0.99f) << "from the ground towards the ball";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        // The collider on the receiver's own side comes as thisCollider, and the ground would be
        // the other one.
        EXPECT_TRUE(p.thisCollider == Ref<Collider>(ball->GetComponent<SphereCollider>()));
    }
    // Fell about 1 unit: about sqrt(2 g) = 4.4 units/s towards the ground, seen from the ball
    // as the ground coming up.
    EXPECT_NEAR(c.relativeVelocity.y, 4.43f, 0.25f);
}

TEST_F(PhysicsContacts, HeadOnBallsEachSeeTheOtherWithMirroredNormalsAndVelocities) {
    Rigidbody* left = Ball({-1.0f, 0.0f, 0.0f}, 0.25f, 0.0f, 0, "Left");
    Rigidbody* right = Ball({1.0f, 0.0f, 0.0f}, 0.25f, 0.0f, 0, "Right");
    for (Rigidbody* b : {left, right}) b->SetUseGravity(false);
    left->SetVelocity({3.0f, 0.0f, 0.0f});
    right->SetVelocity({-1.0f, 0.0f, 0.0f});
    auto* leftLog = left->GetSceneObject()->AddComponent<ContactLog>();
    auto* rightLog = right->GetSceneObject()->AddComponent<ContactLog>();
    // The surfaces start 1.5 apart and close at 4 units/s, so the balls meet after about 0.38 s.
    Seconds(1.0f);
    ASSERT_EQ(leftLog->events, (std::vector<std::string>{"collide:Right"}));
    ASSERT_EQ(rightLog->events, (std::vector<std::string>{"collide:Left"}));
    const Collision& l = leftLog->collisions[0];
    const Collision& r = rightLog->collisions[0];
    EXPECT_TRUE(l.rigidbody == Ref<Rigidbody>(right));
    // Relative velocity is the other body's minus the receiver's own: -1 - 3 = -4 for Left and 3 -
    // (-1) = 4 for Right.
    EXPECT_NEAR(l.relativeVelocity.x, -4.0f, 1e-3f);
    EXPECT_NEAR(r.relativeVelocity.x, 4.0f, 1e-3f);
    ASSERT_FALSE(l.contacts.empty());
    ASSERT_FALSE(r.contacts.empty());
    EXPECT_LT(l.contacts[0].normal.x, -0.99f) << "pushes Left back to the left";
    EXPECT_GT(r.contacts[0].normal.x, 0.99f);
    EXPECT_TRUE(r.contacts[0].otherCollider == Ref<Collider>(left->GetComponent<SphereCollider>()));
}

TEST_F(PhysicsContacts, IgnoredLayerPairsPassThroughEachOther) {
    const int ballLayer = 9;
    const int groundLayer = 10;
    Ground(0.0f, groundLayer);
    Rigidbody* ball = Ball({0.0f, 1.0f, 0.0f}, 0.25f, 0.0f, ballLayer);
    // First lets the ball land, so the layer change has to end a contact that already exists.
    Steps(50);
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.02f);
    world.IgnoreLayerCollision(ballLayer, groundLayer);
    // Asked with the layers swapped, because the setting holds for the pair in either order.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(groundLayer, ballLayer));
    // Free fall for 0.4 s covers about 0.8 units, from 0.25 to below -0.5. The limit leaves little
    // slack, so the ball has to start falling almost at once, even after lying still.
    Steps(20);
    EXPECT_LT(Pos(ball).y, -0.5f);
}

TEST_F(PhysicsContacts, KinematicAndStaticBodiesDoNotCollideButTriggerWithAKinematicBody) {
    Ground();
    Rigidbody* carried = Ball({0.0f, 0.1f, 0.0f});  // overlaps the ground
    // Neither side can be pushed now, so the overlap of 0.15 gives no collision, but it does count
    // once the collider is a trigger.
    carried->SetKinematic(true);
    auto* log = carried->GetSceneObject()->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(log->events.empty());
    carried->GetComponent<SphereCollider>()->SetTrigger(true);
    Steps(3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Ground"}));
}

TEST_F(PhysicsContacts, FastContinuousBallPassingAThinTriggerEntersAndExitsOnce) {
    struct Case {
        CollisionDetectionMode mode;
        int enters;
    };
    // The discrete case shows that the trigger really is missed without a sweep. The ball moves
    // from x = 4.7 to 5.3 in one step, while the trigger covers 4.95 to 5.05 and the ball's radius
    // is 0.1.
    const Case cases[] = {{CollisionDetectionMode::Discrete, 0}, {CollisionDetectionMode::Continuous, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        BoxCollider* line = StaticBox("Line", {5.0f, 0.0f, 0.0f}, {0.1f, 4.0f, 4.0f}, Layers::Goal, true);
        auto* log = line->GetSceneObject()->AddComponent<ContactLog>();
        // 0.6 units per step: the ball is never seen overlapping the 0.1-unit trigger.
        Rigidbody* ball = Ball({0.5f, 0.0f, 0.0f}, 0.1f);
        ball->SetUseGravity(false);
        ball->SetCollisionDetectionMode(c.mode);
        ball->SetVelocity({30.0f, 0.0f, 0.0f});
        Seconds(0.5f);
        EXPECT_EQ(log->Count("enter:Ball"), c.enters);
        // The exit count must match the enters: a pair found in passing is closed again, although
        // no step ends with the two overlapping.
        EXPECT_EQ(log->Count("exit:Ball"), c.enters);
        EXPECT_GT(Pos(ball).x, 10.0f);
    }
}

// The match's ball: carried as a kinematic trigger child of a running player, then shot.
TEST_F(PhysicsContacts, CarriedBallFollowsItsCarrierThenAShotEntersTheGoalOnce) {
    Ground();
    BoxCollider* goal = StaticBox("Goal", {0.0f, 1.0f, 12.0f}, {4.0f, 2.0f, 1.0f}, Layers::Goal, true);
    auto* goalLog = goal->GetSceneObject()->AddComponent<ContactLog>();
    Rigidbody* carrier = Capsule({0.0f, 0.9f, 0.0f}, true);
    Rigidbody* ball = Ball({3.0f, 0.25f, 0.0f});
    // Kept so that the ball can return to its original parent when it is shot.
    Transform* pitch = ball->GetTransform()->GetParent();
    auto* sphere = ball->GetComponent<SphereCollider>();
    Steps(5);

    ball->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    // While carried, the ball is placed by its parent. Kinematic keeps forces from moving it, and
    // the trigger setting keeps it from pushing against the carrier.
    ball->SetKinematic(true);
    ball->SetUseGravity(false);
    sphere->SetTrigger(true);
    ball->GetTransform()->SetParent(carrier->GetTransform(), false);
    // Set after parenting, because the offset is relative to the carrier: the ball sits one unit
    // ahead, at height 0.9 - 0.5 = 0.4.
    ball->GetTransform()->SetLocalPosition({0.0f, -0.5f, 1.0f});
    // The carrier covers 50 * 4 * 0.02 = 4 units, which brings the ball to about z = 5.
    for (int i = 0; i < 50; ++i) {
        carrier->MovePosition(Pos(carrier) + Vector3{0.0f, 0.0f, 4.0f * dt});
        Steps(1);
    }
    EXPECT_NEAR(Pos(ball).z, Pos(carrier).z + 1.0f, 1e-3f);
    // The transform is held to a tight limit, while the body may trail by one step of 4 * 0.02 =
    // 0.08.
    EXPECT_NEAR(ball->GetPosition().z, Pos(carrier).z + 1.0f, 0.1f) << "the body follows";

    ball->GetTransform()->SetParent(pitch, true);
    ball->SetVelocity(Vector3::Zero());
    // Has to come before the shot, since forces do not drive a kinematic body.
    ball->SetKinematic(false);
    ball->SetUseGravity(true);
    ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // From z = 5 the goal's front at 11.5 is about 0.54 s away. The ball is then near height 1.7,
    // inside the goal's 0 to 2.
    ball->AddForce(Vector3{0.0f, 0.0f, 1.0f} * 12.0f + Vector3{0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    // The ball stays a trigger for 5 more steps and moves about 1.2 units, so it is clear of the
    // carrier when it turns solid.
    Steps(5);
    sphere->SetTrigger(false);
    Seconds(2.0f);
    // The switch from trigger to solid happens well before the goal and must not add a second
    // enter.
    EXPECT_EQ(goalLog->Count("enter:Ball"), 1);
    EXPECT_GT(Pos(ball).z, 12.0f);
}

TEST_F(PhysicsContacts, ContinuousDetectionStopsFastShotsAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool stopped;
    };
    // The discrete case is the control, and the three continuous modes must all stop the ball. It
    // goes from x = 4.7 to 5.3 in one step, past a wall that covers 4.9 to 5.1.
    const Case cases[] = {{CollisionDetectionMode::Discrete, false},
                          {CollisionDetectionMode::Continuous, true},
                          {CollisionDetectionMode::ContinuousDynamic, true},
                          {CollisionDetectionMode::ContinuousSpeculative, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Runtime::Current()->UnloadScene(*Runtime::Current()->GetActiveScene());
        StaticBox("Wall", {5.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f});
        // 0.6 units per step: with discrete tests a small ball is never seen inside the wall.
        Rigidbody* ball = Ball({0.5f, 0.0f, 0.0f}, 0.1f);
        ball->SetUseGravity(false);
        ball->SetCollisionDetectionMode(c.mode);
        ball->SetVelocity({30.0f, 0.0f, 0.0f});
        Seconds(0.5f);
        if (c.stopped) {
            // The limit is the wall's near face, so the centre of a stopped ball must still be in
            // front of it.
            EXPECT_LT(Pos(ball).x, 4.9f);
        } else {
            EXPECT_GT(Pos(ball).x, 5.2f);
        }
    }
}

}  // namespace
}  // namespace physicstest
