// The session's rules one by one, each from a save file a previous launch left: results and
// rewards, the button, the play condition, damaged counters, a level that does not load and
// an application closed on a result screen.
#include "engine/log/Log.h"
#include "framework/levels/LevelManager.h"
#include "tests/game/session/SessionFixture.h"

namespace sessiontest {
namespace {

using BrisvaneTools::LevelManager::LevelManager;
using BrisvaneTools::LevelManager::LevelSequence;
constexpr int kDone = 99;  // a tutorial step past the last one

// The saved counter is one less than the level shown: counter 2 plays level 3. A victory raises
// the counter to 3 and leads to level 4, while a defeat keeps it, so the same level loads again.
TEST_F(SessionTest, ResultsPayTheirRewardOnTheButtonAndLoadTheNextOrTheSameLevel) {
    struct Case {
        int counter;
        bool victory;
        const char* label;  // nullptr: hidden
        int reward;
        int nextLevel;
    };
    for (const Case& c :
         {Case{2, true, "+25", 25, 4}, Case{2, false, nullptr, 0, 3}, Case{4, false, "+12", 12, 5}}) {
        SCOPED_TRACE(std::to_string(c.counter) + (c.victory ? " victory" : " defeat"));
        WriteSave(c.counter, 100, "Passer:1", kDone);
        Launch();
        GameManager* game = Game();
        Tap(Start()->PlayBtn.Get());
        ASSERT_TRUE(Level()->IsMatchRunning());
        // The cast gives both branches of the conditional the shared base type, since pointers to
        // two different menu classes have no common type of their own.
        Menus::ResultMenu* menu = c.victory ? static_cast<Menus::ResultMenu*>(Menus::MenuVictory::Instance())
                                            : Menus::MenuDefeat::Instance();
        Level()->ReportResult(c.victory);
        EXPECT_EQ(SavedRecord()["CurrentLevel"], c.nextLevel - 1) << "saved before the button";
        EXPECT_EQ(Menus::MenuInGame::Instance()->State(), States::Hidden);

        // Tap runs only three frames, so the menu is still in its show transition when the press
        // arrives.
        Tap(menu->_button.Get());
        EXPECT_EQ(game->Currency(), 100) << "a tap during the show transition does nothing";
        ASSERT_TRUE(RunUntil([&] { return menu->State() == States::Shown; }));
        EXPECT_EQ(Active(menu->CoinsEarnedTxt.Get()), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(Label(menu->CoinsEarnedTxt), c.label);
        }

        // Both presses come without a frame between them, before a hide or a level change could
        // get in the way. Paying once must therefore be ensured by the menu itself.
        menu->_button->Press();
        menu->_button->Press();
        EXPECT_EQ(SavedRecord()["Currency"], 100 + c.reward) << "two taps pay once";
        // Level() can be null while one level replaces another, so it is tested first. Waiting for
        // the cover to open as well keeps the next round from starting in the middle of a
        // transition.
        ASSERT_TRUE(RunUntil([&] { return Level() && Game()->CurrentLevel() == c.nextLevel && !Covered(); }));
        EXPECT_EQ(Label(Menus::MenuInGame::Instance()->levelTxt), "LEVEL " + std::to_string(c.nextLevel));
        EXPECT_EQ(Start()->State(), States::Shown);
    }
    // Half of 35 is 17.5, which goes up to 18, while the 12.5 that is half of 25 goes down to 12,
    // the "+12" of the last case. Level 4 pays nothing for a defeat, which matches the hidden
    // label at level 3.
    EXPECT_EQ(Menus::MenuDefeat::RewardFor(5, 35), 18) << "halves go to the even neighbour";
    EXPECT_EQ(Menus::MenuDefeat::RewardFor(4, 35), 0);
}

TEST_F(SessionTest, AWonRewardIsPaidWhenTheApplicationClosesOnTheResultScreen) {
    WriteSave(0, 100, "", 1);
    Launch();
    Game()->LevelComplete();
    ASSERT_TRUE(RunUntil([] { return Menus::MenuVictory::Instance()->State() == States::Shown; }));
    runtime->Quit();
    // One frame runs after the quit request, and the save is read before the next Launch destroys
    // this runtime. The payment is thus tied to closing the application and not to the teardown.
    Frame();
    EXPECT_EQ(SavedRecord()["Currency"], 125);
    EXPECT_EQ(SavedRecord()["CurrentLevel"], 1);
    Launch();
    EXPECT_EQ(Game()->Currency(), 125);
    EXPECT_EQ(Game()->CurrentLevel(), 2);
}

TEST_F(SessionTest, FromLevelFiveTheBoardDecidesWhetherPlayShows) {
    // One ally, on the first bench slot (index 6).
    WriteSave(4, 100, ",,,,,,Passer:1", kDone);
    Launch();
    Menus::MenuStart* start = Start();
    EXPECT_FALSE(Active(start->PlayBtn.Get())) << "every ally on the bench";
    Ally* ally = Board()->Slots[6]->CurrentPlayer.Get();
    ASSERT_TRUE(ally);
    // Moving the ally from the bench to pitch slot 1 is enough to bring the button back, with no
    // new launch or level load.
    Drag(*ally, *Board()->Slots[1].Get());
    EXPECT_TRUE(Active(start->PlayBtn.Get()));

    // Levels 1 to 4 leave the button to the tutorial.
    WriteSave(3, 100, "Passer:1", kDone);
    Launch();
    // The ally stands on the pitch here, so the board rule would show the button if it applied. It
    // stays hidden because counter 3 is level 4, one below where the rule starts.
    Start()->ShowPlayBtn(false);
    Game()->CheckPlayCondition();
    EXPECT_FALSE(Active(Start()->PlayBtn.Get()));
}

TEST_F(SessionTest, ADamagedLevelCounterIsBroughtIntoRangeAndCounterZeroRestartsTheTutorial) {
    struct Case {
        int counter;
        int level;
        int warnings;
    };
    for (const Case& c :
         {Case{-5, 1, 1}, Case{2000000000, GameManager::MaxLevelCounter + 1, 1}, Case{1, 2, 0}}) {
        SCOPED_TRACE(c.counter);
        WriteSave(c.counter, 100, "", 3);
        // The counter is repaired during the launch, so capturing has to start before it.
        LogCapture capture;
        Launch();
        // -5 becomes counter 0 and shows level 1; two billion is cut to MaxLevelCounter and shows
        // the level one above it. Counter 1 is in range, so it is kept without a warning.
        EXPECT_EQ(Game()->CurrentLevel(), c.level);
        EXPECT_TRUE(Level()) << "a playable level shows";
        int rangeLines = 0;
        // The matching lines are counted rather than just looked for, so a repair reported twice
        // would fail.
        for (const auto& e : capture.Entries())
            if (e.message.find("level counter") != std::string::npos) ++rangeLines;
        EXPECT_EQ(rangeLines, c.warnings);
        EXPECT_EQ(Game()->MergerTutoIndex(), c.level == 1 ? 0 : 3) << "counter 0 restarts the tutorial";
    }
}

TEST_F(SessionTest, ALevelThatFailsToLoadShowsTheHeaderAndOpensTheTransition) {
    WriteSave(0, 100, "", kDone);
    Launch();
    // The broken sequence is put in only after the launch, so level 1 loads normally and the
    // failure falls on the level that follows the victory.
    LevelManager::Instance()->SetLevelSequence(Assets::Load<LevelSequence>("config/sequences/Broken.json"));
    Game()->LevelComplete();
    ASSERT_TRUE(RunUntil([] { return Menus::MenuVictory::Instance()->State() == States::Shown; }));
    LogCapture capture;
    Menus::MenuVictory::Instance()->_button->Press();
    ASSERT_TRUE(RunUntil([&] { return capture.Contains("did not load", LogKind::Error); }));
    EXPECT_EQ(Menus::MenuInGame::Instance()->State(), States::Shown);
    // The counter has already moved on with the victory, so the header reads level 2 although no
    // level could be loaded for it.
    EXPECT_EQ(Label(Menus::MenuInGame::Instance()->levelTxt), "LEVEL 2");
    EXPECT_TRUE(RunUntil([] { return !Covered(); }, 2.0)) << "the cover never stays";
}

TEST_F(SessionTest, TheSpawnButtonChecksTheSlotAndTheCoinsBeforeTakingAny) {
    // Too few coins: nothing, and the button is greyed with its price.
    WriteSave(4, 10, "Passer:1", kDone);
    Launch();
    Menus::MenuStart* start = Start();
    EXPECT_FALSE(start->SpawnPlayerBtn->GetInteractable());
    EXPECT_EQ(Label(start->SpawnPriceTxt), "50");
    // Calls the handler directly, past the greyed button, to show that the handler checks the
    // coins itself: 10 against a price of 50.
    start->OnSpawnPlayerBtnClick();
    EXPECT_EQ(Game()->Currency(), 10);
    EXPECT_EQ(Board()->BuildSaveString(), "Passer:1");

    // Level 5 with a scripted list and only bench slots free: no slot, no coins taken.
    const std::string pitchFull = "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1";
    WriteSave(4, 500, pitchFull, kDone);
    Launch();
    // Six allies fill the pitch slots, 0 to 5, and leave the three bench slots free. A level with
    // a scripted list spawns only onto the pitch, so this entry for level 5 makes the spawn fail
    // despite 500 coins.
    Game()->GameData->CustomSpawmByLevels.push_back({5, {PlayerTypes::Shooter}});
    Start()->OnSpawnPlayerBtnClick();
    EXPECT_EQ(Game()->Currency(), 500);
    EXPECT_EQ(Board()->BuildSaveString(), pitchFull);
    // Without a list a spawn may take the bench.
    Game()->GameData->CustomSpawmByLevels.pop_back();
    EXPECT_TRUE(Start()->SpawnPlayerBtn->GetInteractable());
    Start()->OnSpawnPlayerBtnClick();
    // The spawn now succeeds and costs the usual 50 coins, 500 down to 450.
    EXPECT_EQ(Game()->Currency(), 450);
    EXPECT_EQ(Board()->Slots.size(), 9u);
    EXPECT_FALSE(Board()->Slots[6]->Available) << "on the first bench slot";
}

TEST_F(SessionTest, TutorialStepsFollowEachOther) {
    // Level 3, step 2: a spawn leads straight into the merge swipe, Play still hidden.
    WriteSave(2, 100, "Sprinter:1", 2);
    Launch();
    Menus::MenuStart* start = Start();
    EXPECT_TRUE(start->IsHandBobbing());
    // The spawn ends step 2 and starts step 3 directly, so there is no moment between them in
    // which Play is offered.
    start->OnSpawnPlayerBtnClick();
    Frames(2);
    EXPECT_EQ(Game()->MergerTutoIndex(), 3);
    EXPECT_FALSE(Active(start->PlayBtn.Get()));
    EXPECT_TRUE(Game()->TutoHand->GetSceneObject()->IsActiveSelf()) << "the merge swipe";

    // Level 1 replayed after its step: no tutorial.
    WriteSave(0, 100, "", 1);
    Launch();
    // The saved step does not matter at counter 0: 1 here and 6 below both come back as 0.
    EXPECT_EQ(Game()->MergerTutoIndex(), 0) << "counter 0 restarts the tutorial";
    WriteSave(0, 100, "", 6);
    Launch();
    EXPECT_EQ(Game()->MergerTutoIndex(), 0);
}

TEST_F(SessionTest, TheMergeAndTheExchangeStepsEndOnTheirMoves) {
    // Level 3, step 3: merging the two Sprinters ends the tutorial's level-3 part.
    WriteSave(2, 100, "Sprinter:1,Sprinter:1", 3);
    Launch();
    Menus::MenuStart* start = Start();
    EXPECT_TRUE(Game()->TutoHand->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(Active(start->PlayBtn.Get()));
    // Two allies of the same type and level become one of the next level, so the board string
    // shrinks to a single "Sprinter:2".
    Drag(*Board()->Slots[0]->CurrentPlayer.Get(), *Board()->Slots[1].Get());
    EXPECT_EQ(Board()->BuildSaveString(), "Sprinter:2");
    EXPECT_EQ(Game()->MergerTutoIndex(), 4);
    EXPECT_TRUE(Active(start->PlayBtn.Get()));
    EXPECT_FALSE(Game()->TutoHand->GetSceneObject()->IsActiveSelf());

    // Level 4, step 4: a spawn leads into the exchange swipe; the exchange ends it.
    WriteSave(3, 100, "Passer:1,Shooter:1", 4);
    Launch();
    // Launch destroys the previous runtime with its menus, so the pointer taken before it must be
    // fetched again.
    start = Start();
    EXPECT_TRUE(start->IsHandBobbing());
    EXPECT_TRUE(start->_tutoTexts.at(2)->IsActiveSelf());
    start->OnSpawnPlayerBtnClick();
    Frames(2);
    EXPECT_EQ(Game()->MergerTutoIndex(), 5);
    EXPECT_TRUE(Game()->TutoHand->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(Active(start->PlayBtn.Get()));
    Ally* passer = Board()->Slots[0]->CurrentPlayer.Get();
    Ally* other = Board()->Slots[1]->CurrentPlayer.Get();
    // Both slots must be taken by allies of different types: an empty target would make this a
    // plain move, and two equal allies would merge instead of changing places.
    ASSERT_TRUE(passer && other);
    Drag(*passer, *Board()->Slots[1].Get());
    EXPECT_EQ(Game()->MergerTutoIndex(), 6);
    EXPECT_TRUE(Active(start->PlayBtn.Get()));
    EXPECT_FALSE(Game()->TutoHand->GetSceneObject()->IsActiveSelf());
}

TEST_F(SessionTest, ASpawnStepThatCannotBeDoneLeavesPlayShown) {
    // 40 coins do not cover the price of 50, so the step's spawn is out of reach. Hiding Play as
    // well would leave the player with nothing to press.
    WriteSave(3, 40, "Passer:1,Shooter:1", 4);
    Launch();
    EXPECT_TRUE(Start()->IsHandBobbing());
    EXPECT_FALSE(Start()->SpawnPlayerBtn->GetInteractable());
    EXPECT_TRUE(Active(Start()->PlayBtn.Get())) << "coins short: the level can still be played";
    Tap(Start()->PlayBtn.Get());
    EXPECT_TRUE(Level()->IsMatchRunning());
}

TEST_F(SessionTest, AMainSceneWithoutASaveRecordStillPlaysLevelOne) {
    // Edits the scratch copy of the assets, which the fixture makes anew for each test and removes
    // afterwards, so neither the real scene nor another test is touched.
    const std::string scene = (root / "scenes" / "Main.json").string();
    std::string text = *ReadTextFile(scene);
    const std::string field = "\"_saveData\"";
    // Must stop the test here, because replace throws when it is given the npos of a failed
    // search.
    ASSERT_NE(text.find(field), std::string::npos);
    // Renaming the key keeps the JSON valid and only leaves the game manager without its save
    // record.
    text.replace(text.find(field), field.size(), "\"_noSuchField\"");
    ASSERT_TRUE(WriteFileAtomic(scene, text).ok);
    LogCapture capture;
    Launch();
    EXPECT_TRUE(capture.Contains("no save record is set", LogKind::Error));
    EXPECT_EQ(Game()->CurrentLevel(), 1);
    EXPECT_EQ(Start()->State(), States::Shown);
}

TEST_F(SessionTest, ThePointingHandBobsASmallVisibleDistanceAroundItsPlace) {
    WriteSave(1, 100, "Passer:1", 1);
    Launch();
    Menus::MenuStart* start = Start();
    ASSERT_TRUE(start->IsHandBobbing());
    const float rest = start->HandRestPosition().y;
    float lowest = rest;
    float highest = rest;
    // 120 frames are two seconds, which has to be long enough for the hand to reach both ends of
    // its bob. The rest position is the top end: the hand goes down by HandBobDistance and comes
    // back, without rising above it.
    for (int i = 0; i < 120; ++i) {
        Frame();
        const float y = start->TutoHand->GetAnchoredPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(highest, rest, 0.5f);
    EXPECT_NEAR(rest - lowest, Menus::MenuStart::HandBobDistance, 1.0f);
    start->HideMergerTuto();
    EXPECT_FALSE(start->TutoHand->GetSceneObject()->IsActiveSelf());
    // The hand may be hidden in the middle of a bob. It has to be put back exactly, or the next
    // bob would start from a shifted place.
    EXPECT_EQ(start->TutoHand->GetAnchoredPosition().y, rest);
}

}  // namespace
}  // namespace sessiontest
