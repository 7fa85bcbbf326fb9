// The first launch played by a finger: level 1's tutorial, the match, the victory button,
// level 2 behind the transition and its tutorial step, then a second launch that finds the
// board and the coins where they were.
#include "tests/game/session/SessionFixture.h"

namespace sessiontest {
namespace {

TEST_F(SessionTest, AFirstLaunchPlaysLevelOneThroughItsTutorialAndAnotherLaunchKeepsTheProgress) {
    LogCapture startUp;
    Launch();
    GameManager* game = Game();
    Menus::MenuStart* start = Start();
    ASSERT_TRUE(game && start && Board());
    // The countdown menu is registered once, by the advertisement controller.
    EXPECT_TRUE(startUp.Contains("New menu prefab AutoAdsMenu registered successfully!"));
    EXPECT_FALSE(startUp.Contains("is already registered"));

    // Level 1 on a first launch: the swipe step, its text, neither button.
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(game->MergerTutoIndex(), 0);
    EXPECT_EQ(start->State(), States::Shown);
    EXPECT_EQ(Label(Menus::MenuInGame::Instance()->levelTxt), "LEVEL 1");
    EXPECT_EQ(Label(Menus::Currency::Instance()->currencyTxt), "100");
    EXPECT_FALSE(Active(start->PlayBtn.Get()));
    EXPECT_FALSE(Active(start->SpawnPlayerBtn.Get()));
    EXPECT_TRUE(game->TutoHand->GetSceneObject()->IsActiveSelf()) << "the 3D hand swipes";
    EXPECT_TRUE(start->_tutoTexts.at(0)->IsActiveSelf());
    EXPECT_EQ(game->MergerSaveData(), "Sprinter:1,Shooter:1");

    // The swipe shown: the Sprinter onto the first free pitch slot.
    Ally* sprinter = Board()->Slots[0]->CurrentPlayer.Get();
    ASSERT_TRUE(sprinter);
    EXPECT_EQ(sprinter->Type, PlayerTypes::Sprinter);
    MergerSlot* freeSlot = Board()->GetAvailableNonBenchSlot();
    ASSERT_TRUE(freeSlot);
    Drag(*sprinter, *freeSlot);
    EXPECT_EQ(sprinter->DragObject->CurrentSlot.Get(), freeSlot);
    EXPECT_EQ(game->MergerTutoIndex(), 1);
    EXPECT_EQ(SavedRecord()["mergerTutoIndex"], 1) << "saved at once";
    EXPECT_TRUE(Active(start->PlayBtn.Get()));
    EXPECT_TRUE(Active(start->SpawnPlayerBtn.Get()));
    EXPECT_FALSE(game->TutoHand->GetSceneObject()->IsActiveSelf());
    const std::string board = game->MergerSaveData();
    EXPECT_EQ(board, "Shooter:1,Sprinter:1");

    // Play, and the unopposed team scores.
    Tap(start->PlayBtn.Get());
    EXPECT_TRUE(Level()->IsMatchRunning());
    Menus::MenuVictory* victory = Menus::MenuVictory::Instance();
    ASSERT_TRUE(RunUntil([&] { return victory->State() == States::Shown; }, 40.0)) << "no goal";
    EXPECT_EQ(SavedRecord()["CurrentLevel"], 1) << "the victory is saved before the button";
    EXPECT_EQ(SavedRecord()["Currency"], 100) << "the reward waits for the button";
    EXPECT_EQ(Label(victory->CoinsEarnedTxt), "+25");

    // The button pays, and level 2 comes in behind the transition.
    Tap(victory->_button.Get());
    EXPECT_EQ(SavedRecord()["Currency"], 125);
    EXPECT_TRUE(Covered());
    ASSERT_TRUE(RunUntil([] { return Level() && Level()->GetName() == "Level2"; }));
    ASSERT_TRUE(RunUntil([] { return !Covered(); }, 2.0)) << "the new level is revealed";
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(Label(Menus::MenuInGame::Instance()->levelTxt), "LEVEL 2");
    EXPECT_EQ(Label(Menus::Currency::Instance()->currencyTxt), "125");
    EXPECT_EQ(game->MergerSaveData(), board) << "the board came along";

    // Level 2's step: the pointing hand over the spawn button, Play hidden.
    EXPECT_TRUE(start->IsHandBobbing());
    EXPECT_FALSE(Active(start->PlayBtn.Get()));
    Tap(start->SpawnPlayerBtn.Get());
    EXPECT_EQ(game->Currency(), 75);
    EXPECT_EQ(game->MergerTutoIndex(), 2);
    EXPECT_FALSE(start->IsHandBobbing());
    EXPECT_TRUE(Active(start->PlayBtn.Get()));
    const std::string grown = game->MergerSaveData();
    EXPECT_EQ(grown, "Shooter:1,Sprinter:1,Shooter:1") << "level 2's scripted spawn";

    // A second launch: the same level, board and coins.
    Launch();
    EXPECT_EQ(Game()->CurrentLevel(), 2);
    EXPECT_EQ(Level()->GetName(), "Level2");
    EXPECT_EQ(Game()->Currency(), 75);
    EXPECT_EQ(Board()->BuildSaveString(), grown);
    EXPECT_EQ(Label(Menus::Currency::Instance()->currencyTxt), "75");
}

}  // namespace
}  // namespace sessiontest
