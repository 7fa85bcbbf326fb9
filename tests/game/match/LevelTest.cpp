// The level root's set-up, start and stop; the badge; the figure base.
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MergerDragObject.h"
#include "game/match/PlayerHUD.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

class LevelTest : public GameScene {};

TEST_F(LevelTest, InitFindsTheCameraTheFiguresAndHidesTheBenchUpToLevelFour) {
    // Levels 4 and 5 are the two sides of the limit for showing the bench.
    for (int number : {4, 5}) {
        SCOPED_TRACE(number);
        Restart();
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", number, "Passer:1,Shooter:1"));
        ASSERT_TRUE(level->Camera);
        EXPECT_EQ(level->Camera->GetName(), "Level Camera");
        EXPECT_EQ(level->Camera->VirtualCamera()->GetLookAt().Get(), level->GetTransform())
            << "the board phase looks at the level";
        // Two allies come from the board string and two opponents from the scene, and the list of
        // players holds both groups.
        EXPECT_EQ(level->Allies.size(), 2u);
        EXPECT_EQ(level->Opponents.size(), 2u);
        EXPECT_EQ(level->Players.size(), 4u);
        // The allies' container is found as the parent of the bench.
        EXPECT_EQ(level->AlliesContainer.Get(), level->Bench->GetTransform()->GetParent());
        EXPECT_EQ(level->Confettis().size(), 2u);
        EXPECT_EQ(level->Bench->IsActiveSelf(), number >= 5);
    }
}

TEST_F(LevelTest, TheLevelCameraIsFoundAlsoWhenSwitchedOff) {
    session.level = 5;
    ASSERT_TRUE(Load("MatchLevel.json"));
    // Loading and initialising are done as separate steps here, so that the camera can be switched
    // off in between. A search that skipped inactive objects would not find it.
    Frame();
    SceneObject* cameraObject = level->GetTransform()->Find("Level Camera")->GetSceneObject();
    cameraObject->SetActive(false);
    InitLevel();
    ASSERT_TRUE(level->Camera);
    EXPECT_EQ(level->Camera->GetSceneObject(), cameraObject);
}

// A missing goal, bench or camera is logged, and the set-up carries on without it.
TEST_F(LevelTest, ALevelWithoutGoalBenchOrCameraSaysSoAndStillPlays) {
    LogCapture capture;
    ASSERT_TRUE(LoadAndInit("BareLevel.json", 5, "Passer:1"));
    EXPECT_TRUE(capture.Contains("no level camera"));
    EXPECT_TRUE(capture.Contains("no goal"));
    EXPECT_TRUE(capture.Contains("no bench"));
    // With no bench to take a parent from, the level's own transform holds the allies.
    EXPECT_EQ(level->AlliesContainer.Get(), level->GetTransform());
    level->StartLevel();
    Seconds(1.0);
    EXPECT_EQ(level->Allies.size(), 1u);
}

TEST_F(LevelTest, StartingPlaysThePitchAlliesAndParksTheBenchOnes) {
    // Slot 6 is the first bench slot.
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1,,,,,,Shooter:1"));
    Ally* pitch = AllyAt(0);
    Ally* bench = AllyAt(6);
    ASSERT_TRUE(pitch && bench);
    // Remembered before the start, to show later that the bench ally was not moved by it.
    const Vector3 benchPlace = bench->GetTransform()->GetPosition();
    level->StartLevel();
    EXPECT_TRUE(pitch->IsIAActive());
    EXPECT_FALSE(bench->IsIAActive());
    for (Ally* a : {pitch, bench}) {
        EXPECT_FALSE(a->DragObject->IsHandleEnabled());
        EXPECT_FALSE(a->GetHUD()->GetSceneObject()->IsActiveSelf()) << "badge hidden";
        // The allies hang under the container and not under their slots, so they stay when the
        // slots are switched off.
        EXPECT_EQ(a->GetTransform()->GetParent(), level->AlliesContainer.Get());
    }
    for (const Ref<MergerSlot>& s : Board()->Slots) EXPECT_FALSE(s->GetSceneObject()->IsActiveSelf());
    // The start moves the camera's aim from the level to the ball.
    EXPECT_EQ(level->Camera->VirtualCamera()->GetLookAt().Get(), Ball::Instance()->GetTransform());
    Seconds(2.0);
    EXPECT_EQ(bench->GetTransform()->GetPosition(), benchPlace);
    EXPECT_GT(pitch->GetTransform()->GetPosition().z, 1.0f);
    // Rebuilding the list during the match must not drop the ally that is not playing.
    level->UpdateAlliesList();
    EXPECT_EQ(level->Allies.size(), 2u) << "bench allies stay in the list";
}

// Stops the same level once as a defeat and once as a victory. What happens to the figures is the
// same both times; the confetti alone depends on the result.
TEST_F(LevelTest, StoppingEndsEveryFigureAndOnlyAVictoryThrowsConfetti) {
    for (bool victory : {false, true}) {
        SCOPED_TRACE(victory);
        Restart();
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
        level->StartLevel();
        Seconds(0.3);
        level->StopLevel(victory);
        // The camera lets go of the ball, so it no longer follows it after the end.
        EXPECT_FALSE(level->Camera->VirtualCamera()->GetLookAt());
        for (const Ref<Player>& p : level->Players) {
            EXPECT_FALSE(p->IsIAActive());
            EXPECT_FALSE(p->GetAnimator()->GetBool("Moving"));
        }
        for (const Ref<ParticleSystem>& fx : level->Confettis()) EXPECT_EQ(fx->IsPlaying(), victory);
        const Vector3 before = level->Allies[0]->GetTransform()->GetPosition();
        // Half a second more would show a figure that was still being moved, by its own decisions
        // or by physics.
        Seconds(0.5);
        EXPECT_EQ(level->Allies[0]->GetTransform()->GetPosition(), before) << "no longer moved";
        EXPECT_TRUE(level->Allies[0]->GetSceneObject()->GetComponent<CapsuleCollider>()->IsTrigger());
    }
}

TEST_F(LevelTest, TheBadgeShowsKindAndLevel) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Shooter:16"));
    Ally* ally = AllyAt(0);
    PlayerHUD* hud = ally->GetHUD();
    EXPECT_EQ(hud->LevelTxt->GetText(), "16");
    EXPECT_EQ(hud->Icon->GetSpriteName(), "shooter");
    EXPECT_EQ(hud->Background->GetColor(), session.data->GetColorByType(PlayerTypes::Shooter));
    // A merge doubles the level, 16 to 32 to 64, and the badge text changes with the call, without
    // waiting for a frame.
    for (const char* expected : {"32", "64"}) {
        ally->Merge();
        EXPECT_EQ(hud->LevelTxt->GetText(), expected);
    }
    // At the top level a further merge leaves the level as it is instead of doubling it.
    ally->SetLevel(Ally::MaxLevel);
    ally->Merge();
    EXPECT_EQ(ally->Level, Ally::MaxLevel) << "never past the top level";
    // Facing the camera: no sideways turn, tilted along the pitch.
    Frame();
    const Vector3 forward = hud->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_LT(forward.y, 0.0f);
    EXPECT_GT(forward.z, 0.0f);
}

TEST_F(LevelTest, AKindMissingFromTheConfigurationGetsDefaultsAndAPlainBadge) {
    // The entry is removed from a clone, so the loaded configuration stays whole. The clone
    // belongs to this test, which releases it at the end.
    GameData* trimmed = Assets::Clone(*session.data);
    trimmed->PlayersData.erase(trimmed->PlayersData.begin() + 1);  // no Shooter
    // Set before the level loads, so that the set-up and the spawn both read the trimmed data.
    session.data = trimmed;
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, ""));
    LogCapture capture;
    Ally* ally = Board()->SpawnPlayerOnAvailableSlot(PlayerTypes::Shooter);
    ASSERT_NE(ally, nullptr);
    EXPECT_TRUE(capture.Contains("no statistics for Shooter"));
    // Compares addresses: the figure points to the shared defaults and not to a copy.
    EXPECT_EQ(ally->Stats.Get(), &Player::DefaultStats());
    // A missing kind has no sprite to show, so the icon is switched off, and the background takes
    // the white that the colour lookup falls back to.
    EXPECT_FALSE(ally->GetHUD()->Icon->IsEnabled()) << "no icon";
    EXPECT_EQ(ally->GetHUD()->Background->GetColor(), Color::White());
    Assets::Release(*trimmed);
}

// The ball is reached through a global instance. If it outlived its scene, the next level would
// play with the old ball, so the test follows both through an unload and a second load.
TEST_F(LevelTest, ALevelSceneUnloadsWithItsBallAndTheNextLevelBringsItsOwn) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    Scene* first = level->GetSceneObject()->GetScene();
    ASSERT_NE(first, &runtime->GetPersistentScene()) << "the ball keeps its level where it was";
    // These references turn empty when their objects are destroyed, which a raw pointer could not
    // show.
    const Ref<Ball> firstBall(Ball::Instance());
    const Ref<CustomLevel> firstLevel(level);
    runtime->CreateScene("Next");
    runtime->UnloadScene(*first);
    Frame();
    EXPECT_FALSE(firstLevel);
    EXPECT_FALSE(firstBall);
    // The second level is loaded with the new scene active, as the first one's scene is gone.
    runtime->SetActiveScene(*runtime->FindScene("Next"));
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    ASSERT_NE(Ball::Instance(), nullptr);
    EXPECT_EQ(Ball::Instance()->GetSceneObject()->GetScene(), level->GetSceneObject()->GetScene());
    level->StartLevel();
    // The new level's camera has to follow the new ball.
    EXPECT_EQ(level->Camera->VirtualCamera()->GetLookAt().Get(), Ball::Instance()->GetTransform());
}

// Setting up the level has already initialised the opponent, so the call below is the second one.
// Were it to run again, it would put level 8 back to 1.
TEST_F(LevelTest, AFigureInitialisesOnceAtLevelOne) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, ""));
    Opponent* o = level->Opponents[0].Get();
    EXPECT_TRUE(o->IsInitialized());
    EXPECT_EQ(o->Level, 1);
    EXPECT_EQ(o->Stats.Get(), session.data->OpponentStats.Get());
    o->SetLevel(8);
    o->Init();
    EXPECT_EQ(o->Level, 8) << "a second Init changes nothing";
}

}  // namespace
}  // namespace gametest
