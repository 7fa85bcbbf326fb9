// The allies' and opponents' choices, the ball's releases and the match's one result, in the
// fixture level with figures placed by hand and the decisions called directly.
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

// Gives the tests direct hold of the figures and the ball. Calling a decision such as FetchBall by
// hand, without starting the match, keeps the other figures from moving and spoiling the placed
// positions.
class Figures : public GameScene {
public:
    static void Place(Component* c, Vector3 p) { c->GetTransform()->SetPosition(p); }
    Ball* TheBall() { return Ball::Instance(); }
    // Reading through at() makes a wrong index throw instead of reading past the list.
    Opponent* OpponentAt(std::size_t i) { return level->Opponents.at(i).Get(); }
    Ally* ListedAlly(std::size_t i) { return level->Allies.at(i).Get(); }
    Vector3 BallVelocity() { return TheBall()->GetBody()->GetVelocity(); }
    // Three level-1 passers on the first three pitch slots; the match not started.
    void ThreePassers() { ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1,Passer:1,Passer:1")); }
    // Possession is kept in two places, on the ball and on the carrier, and both have to be set
    // for the carrier to act as one.
    void Carry(Ally* carrier) {
        TheBall()->AttachToPlayer(*carrier);
        carrier->HaveTheBall = true;
    }
};

// Sets up one decision per case and reads its outcome from the ball: a homing target means a pass,
// and a release without one means a shot. Restarting between cases clears the ball, the flags and
// the pause left by the case before.
TEST_F(Figures, TheCarrierPassesToAFreeTeammateAheadOrShoots) {
    // The carrier is the third listed ally at (0, 0, 3); opponents start far away.
    struct Case {
        const char* name;
        std::vector<Vector3> mates;  // the first two listed allies
        Vector3 carrier;
        Vector3 opponent;
        int receiver;  // index among the mates, -1 for none
        bool shot;
    };
    // Far enough to the side and behind that the opponent neither presses the carrier nor marks a
    // mate ahead.
    const Vector3 far(6, 0, -6);
    // The first three cases differ in just the mate's side and the opponent's distance. A mate at
    // z 0 is behind the carrier at z 3 and gets the ball once an opponent stands 1.5 away, not
    // before.
    const Case cases[] = {
        {"mate ahead, free", {{0, 0, 6}, {6, 0, -4}}, {0, 0, 3}, far, 0, false},
        {"mate behind, not pressed", {{0, 0, 0}, {6, 0, -4}}, {0, 0, 3}, far, -1, false},
        {"mate behind, pressed", {{0, 0, 0}, {6, 0, -4}}, {0, 0, 3}, {1.5f, 0, 3}, 0, false},
        {"two free mates ahead: the first listed", {{-1, 0, 6}, {1, 0, 6}}, {0, 0, 3}, far, 0, false},
        {"mate ahead but marked", {{0, 0, 6}, {6, 0, -4}}, {0, 0, 3}, {0, 0, 7}, -1, false},
        {"mate out of pass range", {{0, 0, -1}, {6, 0, -4}}, {0, 0, 3}, far, -1, false},
        {"nobody free, goal in range", {{0, 0, 0}, {6, 0, -4}}, {0, 0, 9}, far, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ThreePassers();
        Ally* carrier = ListedAlly(2);
        // Just beyond the carrier's pass range.
        const float beyond = c.carrier.z + carrier->StatsOrDefault().GetPassRange(carrier->Level) + 0.3f;
        // A negative z in the table marks the mate to be put out of range. The place is worked out
        // from the carrier's own range, so the case holds when the configured range changes.
        Place(ListedAlly(0), c.mates[0].z < 0 ? Vector3(0, 0, beyond) : c.mates[0]);
        Place(ListedAlly(1), c.mates[1]);
        Place(carrier, c.carrier);
        Place(OpponentAt(0), c.opponent);
        // The second opponent stands at (6, 0, -9) and plays no part in the choice.
        Place(OpponentAt(1), far + Vector3(0, 0, -3));
        Carry(carrier);
        carrier->FetchAllyForPass();
        Transform* homing = TheBall()->GetHomingTarget();
        if (c.receiver >= 0) {
            EXPECT_EQ(homing, ListedAlly(static_cast<std::size_t>(c.receiver))->GetTransform());
        } else {
            EXPECT_EQ(homing, nullptr);
        }
        // A pass and a shot both let go of the ball, so the attachment, the carrier's flag and the
        // right to take the ball have to change together.
        const bool released = c.receiver >= 0 || c.shot;
        EXPECT_EQ(TheBall()->Attached, !released);
        EXPECT_EQ(carrier->HaveTheBall, !released);
        EXPECT_EQ(carrier->CanHaveTheBall(), !released) << "a pass or shot starts the pause";
        // A shot has no homing target, so the speed towards positive z is what shows that the ball
        // was sent to the goal.
        if (c.shot) {
            EXPECT_GT(BallVelocity().z, 3.0f) << "at the goal";
        }
    }
}

// After a release the ball is still at the passer's feet. Without the pause the passer could take
// it straight back and the pass would never leave.
TEST_F(Figures, APasserCannotTakeTheBallBackForAQuarterSecond) {
    ThreePassers();
    Ally* passer = ListedAlly(2);
    Place(passer, {0, 0, 3});
    Place(ListedAlly(0), {0, 0, 6});
    Carry(passer);
    passer->FetchAllyForPass();
    ASSERT_FALSE(TheBall()->Attached);
    // Puts the ball back within reach each time, since the pass has carried it away, and asks the
    // passer directly. A refusal can then come from the pause alone and not from distance.
    const auto ballAtFeet = [&] {
        TheBall()->GetBody()->SetPosition(passer->GetTransform()->GetPosition() + Vector3(0, 0.22f, 0.3f));
        passer->FetchBall();
        return TheBall()->Attached;
    };
    Seconds(0.2);
    EXPECT_FALSE(ballAtFeet()) << "still within the pause";
    // 0.2 + 0.1 = 0.3 seconds have passed, just over the quarter second.
    Seconds(0.1);
    EXPECT_TRUE(ballAtFeet());
}

TEST_F(Figures, AnAllyRunsAheadAndStopsShortOfTheGoal) {
    ThreePassers();
    const float goalZ = level->Goal->GetTransform()->GetPosition().z;
    Ally* runner = ListedAlly(0);
    // The ball and both opponents go to the far side, so that nothing draws the runner off its
    // straight line.
    Place(TheBall(), {6, 0.22f, -6});
    Place(OpponentAt(0), {6, 0, -3});
    Place(OpponentAt(1), {6, 0, 0});
    Place(runner, {-3, 0, 6});
    // Starts this one figure without starting the match; the others stay where they were put.
    runner->StartIA();
    Seconds(4.0);
    const float stop = goalZ - Ally::GoalStopDistance;
    // The runner halts on the first step that reaches the line, so it may end slightly past it but
    // not before it.
    EXPECT_GE(runner->GetTransform()->GetPosition().z, stop);
    EXPECT_LT(runner->GetTransform()->GetPosition().z, stop + 0.1f);
    EXPECT_NEAR(runner->GetTransform()->GetPosition().x, -3.0f, 1e-3f) << "straight ahead";
    EXPECT_FALSE(runner->GetAnimator()->GetBool("Moving"));
    const Vector3 before = runner->GetTransform()->GetPosition();
    Seconds(1.0);
    EXPECT_EQ(runner->GetTransform()->GetPosition(), before) << "and stays there";
}

TEST_F(Figures, AnOpponentMarksTheNearestAllyAtItsOwnSpeedAndStopsShortOfIt) {
    ThreePassers();
    Opponent* marker = OpponentAt(0);
    // The other opponent and the ball are moved away, which leaves the marker with the ally at the
    // origin, 5 away, as its nearest target.
    Place(OpponentAt(1), {6, 0, 14});
    Place(TheBall(), {-6, 0.22f, -6});
    Place(ListedAlly(0), {0, 0, 0});
    Place(ListedAlly(1), {5, 0, -5});
    Place(ListedAlly(2), {-5, 0, -5});
    Place(marker, {0, 0, 5});
    marker->StartIA();
    Seconds(0.5);
    const float speed = session.data->OpponentStats->GetSpeed(1);
    // The distance covered in half a second is speed * 0.5, and the tolerance is a tenth of that.
    EXPECT_NEAR(5.0f - marker->GetTransform()->GetPosition().z, speed * 0.5f, speed * 0.05f);
    Seconds(3.0);
    // The marked ally stands at the origin, so the marker's z is the gap itself.
    const float gap = marker->GetTransform()->GetPosition().z;
    EXPECT_LE(gap, Opponent::MarkingDistance);
    // The marker stops on the first step that brings it inside the marking distance, so it can be
    // too close by at most one step of 0.02 seconds at its speed.
    EXPECT_GT(gap, Opponent::MarkingDistance - speed * 0.02f - 1e-4f);
    EXPECT_FALSE(marker->GetAnimator()->GetBool("Moving"));
}

TEST_F(Figures, AnOpponentNearTheBallRunsForItAndTakingItLosesTheMatch) {
    ThreePassers();
    // Results count just after the match has started; without this call the take below would
    // report nothing.
    level->StartLevel();
    Ally* carrier = ListedAlly(0);
    Opponent* chaser = OpponentAt(0);
    Place(carrier, {0, 0, 3});
    Carry(carrier);
    Place(chaser, {3, 0, 4});  // 3 from the ball: inside its focus, outside its reach
    // Within the focus the opponent merely makes the ball its target, and the match goes on. The
    // second call, from closer by, takes it and ends the match.
    chaser->FetchBall();
    EXPECT_EQ(chaser->GetTarget(), TheBall()->GetTransform());
    EXPECT_TRUE(session.results.empty());
    Place(chaser, {0.5f, 0, 4});
    chaser->FetchBall();
    EXPECT_EQ(session.results, std::vector<std::string>{"defeat"});
    EXPECT_FALSE(TheBall()->Attached) << "knocked off the carrier";
    const Vector3 v = BallVelocity();
    // The opponent stands on the positive x side, so the ball is knocked towards negative x.
    EXPECT_LT(v.x, 0.0f) << "away from the opponent";
    EXPECT_NEAR(v.y, Ball::LiftVelocity, 0.5f);
}

// Fires the events in a chosen order and compares the whole list of results, so a second result
// after the first fails as surely as a wrong one.
TEST_F(Figures, TheFirstResultOfAMatchWins) {
    enum Event { Goal, Take, Pitch };
    struct Case {
        const char* name;
        bool started;
        std::vector<Event> events;
        std::vector<std::string> results;
    };
    const Case cases[] = {
        {"goal, then an opponent takes the ball", true, {Goal, Take}, {"victory"}},
        {"a take, then the knocked ball enters the goal", true, {Take, Goal}, {"defeat"}},
        {"two goal contacts", true, {Goal, Goal}, {"victory"}},
        {"the pitch is no goal", true, {Pitch}, {}},
        {"before the match starts", false, {Goal, Take}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ThreePassers();
        if (c.started) level->StartLevel();
        // The triggers are called by hand with the level's real colliders, which fixes the order
        // that a physics step would leave open.
        Collider* goal = level->Goal->GetComponent<Collider>();
        Collider* pitch = level->GetSceneObject()
                              ->GetTransform()
                              ->Find("Pitch")
                              ->GetSceneObject()
                              ->GetComponent<Collider>();
        Opponent* taker = OpponentAt(0);
        // Both events inside one frame, as when they come from one physics step.
        for (Event e : c.events) {
            if (e == Goal) TheBall()->OnTriggerEnter(*goal);
            if (e == Pitch) TheBall()->OnTriggerEnter(*pitch);
            if (e == Take) {
                // Placed beside the ball wherever it is now, so the take is within reach even
                // after an earlier event.
                Place(taker, TheBall()->GetTransform()->GetPosition() + Vector3(0.3f, 0, 0));
                taker->FetchBall();
            }
        }
        EXPECT_EQ(session.results, c.results);
    }
}

TEST_F(Figures, AShotFliesFlatPlusTheLiftAndAPassHomesOnItsReceiver) {
    ThreePassers();
    Ball* ball = TheBall();
    Place(ball, {0, 0.22f, 3});
    ball->ShootTowards({3, 5, 7}, 10.0f);  // the target's height is ignored
    // From (0, 3) to (3, 7) on the ground is (3, 4), of length 5. At speed 10 that gives 6 along x
    // and 8 along z, with the lift added as the upward speed.
    const Vector3 v = BallVelocity();
    EXPECT_NEAR(v.x, 6.0f, 1e-3f);
    EXPECT_NEAR(v.y, Ball::LiftVelocity, 1e-3f);
    EXPECT_NEAR(v.z, 8.0f, 1e-3f);
    EXPECT_TRUE(ball->ShootFX->IsPlaying());
    EXPECT_EQ(session.haptics, std::vector<HapticPreset>{HapticPreset::LightImpact});

    // A pass sent the wrong way is pulled round to its receiver.
    Ally* receiver = ListedAlly(0);
    Place(receiver, {3, 0, 8});
    Place(ball, {0, 0.22f, 3});
    ball->ShootTowardsFollow(*receiver->GetTransform(), 6.0f);
    // The receiver is on the positive x side, so the ball now flies away from it and can reach it
    // just by being steered.
    ball->GetBody()->SetVelocity({-6, 0, 0});
    float closest = 1e9f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        // The ball may run past its receiver, so the nearest approach counts, not the last
        // position.
        closest = std::min(
            closest,
            (ball->GetTransform()->GetPosition() - receiver->GetTransform()->GetPosition()).Magnitude());
    }
    EXPECT_LT(closest, 1.0f);
    // No figure was started, so nobody takes the ball and the target stays.
    EXPECT_EQ(ball->GetHomingTarget(), receiver->GetTransform()) << "until somebody takes it";
}

// A carried ball is a trigger, so it does not push its carrier. It stays one briefly after the
// release, until it is clear of the figure that sent it.
TEST_F(Figures, TheBallsColliderTurnsSolidAShortWhileAfterARelease) {
    for (bool takenAgain : {false, true}) {
        SCOPED_TRACE(takenAgain ? "taken within 0.1 s" : "left alone");
        Restart();
        ThreePassers();
        Ball* ball = TheBall();
        Ally* carrier = ListedAlly(0);
        Carry(carrier);
        EXPECT_TRUE(ball->GetCollider()->IsTrigger());
        ball->ShootTowards({0, 0, 12}, 2.0f);
        Seconds(0.05);
        EXPECT_TRUE(ball->GetCollider()->IsTrigger());
        // Taking the ball again has to cancel the pending change, or the ball would turn solid
        // while carried.
        if (takenAgain) ball->AttachToPlayer(*carrier);
        // 0.05 + 0.1 = 0.15 seconds after the release, past the 0.1 second delay.
        Seconds(0.1);
        EXPECT_EQ(ball->GetCollider()->IsTrigger(), takenAgain);
    }
}

}  // namespace
}  // namespace gametest
