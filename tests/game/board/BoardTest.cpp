// The board in the fixture level: rebuilding from the save string, spawns, slots, and the
// drag handle's drops (merge, swap, move, back), with the pointer scripted.
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/BoardString.h"
#include "game/board/MergerDragObject.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

// Adds the steps for moving an ally by hand. Drop calls the drag handle directly instead of going
// through the event system, and Occupants turns the slots into text so that a whole board compares
// as one list.
class BoardTest : public GameScene {
public:
    // Without a rendering camera the pointer has no world position: a dragged ally stays where
    // the test puts it, so drops land exactly.
    void HoldStill() {
        // Reaches only cameras that exist already, so it has to be called after the level is
        // loaded.
        for (Camera* c : runtime->FindAllOfType<Camera>()) c->SetEnabled(false);
    }
    Vector3 SlotPosition(std::size_t i) const { return SlotAt(i)->GetTransform()->GetPosition(); }
    // Picks up the ally of `from`, holds it at `at` for a frame and lets go; the moves end.
    void Drop(std::size_t from, Vector3 at) {
        Ally* ally = AllyAt(from);
        // A fatal assertion leaves only this helper; the test that called Drop goes on.
        ASSERT_NE(ally, nullptr);
        ally->DragObject->PickUp();
        // The position is set after the pick-up, which moves the ally from its slot to the board,
        // and before the frame in which the handle can see where it is held.
        ally->GetTransform()->SetPosition(at);
        Frame();
        ally->DragObject->Release();
        // 18 frames at 60 a second. A check straight after Release would find the moves still
        // under way.
        Seconds(0.3);
    }
    std::vector<std::string> Occupants() const {
        std::vector<std::string> out;
        for (const Ref<MergerSlot>& s : Board()->Slots) {
            const Ally* a = s->CurrentPlayer.Get();
            // Free slots are kept as "-", so an index in the result is a slot index, which the
            // save string cannot offer.
            out.push_back(a ? BoardString::FormatItem({a->Type, a->Level}) : "-");
        }
        return out;
    }
};

TEST_F(BoardTest, RebuildsTheBoardFromTheSaveString) {
    struct Case {
        int level;
        const char* saved;
        const char* board;  // rebuilt and saved again
        std::size_t firstOccupied;
        int warnings;
    };
    // The two ",,Shooter:2" rows differ only in level: on level 5 the entry at index 2 goes to
    // slot 2, on level 3 it goes to slot 0, and both save back as "Shooter:2". In the row of ten
    // entries the tenth is left out without a warning. On level 3 six entries fill the pitch slots
    // 0 to 5 and the seventh takes a bench slot.
    const Case cases[] = {
        {5, "Passer:1,Shooter:2", "Passer:1,Shooter:2", 0, 0},
        {5, ",,Shooter:2", "Shooter:2", 2, 0},  // by index from level 5 on
        {3, ",,Shooter:2", "Shooter:2", 0, 0},  // first free pitch slot before
        {5, "Passer:1,Keeper:2,Shooter:4", "Passer:1,Shooter:4", 0, 1},
        {5, "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:8",
         "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1", 0, 0},
        {3, "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:2",
         "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:2", 0,
         0},  // the extra waits on the bench
        {2, "", "", 0, 0},
        {1, "Sprinter:64", "Sprinter:1,Shooter:1", 0, 0},  // level 1 always starts from the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.saved);
        // Clears the recorded saves and the old scene, so each case counts only its own.
        Restart();
        // Opened after the restart so that it holds only messages from loading the level and from
        // the checks after it.
        LogCapture capture;
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", c.level, c.saved));
        EXPECT_EQ(Board()->BuildSaveString(), c.board);
        // A row that expects an empty board has no occupied slot to look for.
        if (*c.board) {
            EXPECT_NE(AllyAt(c.firstOccupied), nullptr);
        }
        // The level's ball is a default singleton below the level root: the runtime refuses to
        // carry it across scenes with a warning of its own, which is not the board's.
        int boardWarnings = 0;
        for (const auto& e : capture.Entries())
            if (e.kind == LogKind::Warning && e.message.find("PersistAcrossScenes") == std::string::npos)
                ++boardWarnings;
        EXPECT_EQ(boardWarnings, c.warnings);
        EXPECT_EQ(session.saves.size(), c.level == 1 ? 1u : 0u) << "loading saves only level 1's defaults";
        for (const Ref<MergerSlot>& s : Board()->Slots)
            if (const Ally* a = s->CurrentPlayer.Get()) {
                EXPECT_FALSE(a->mergeFX->IsPlaying()) << "no effect while loading";
            }
    }
}

TEST_F(BoardTest, SlotsAvailabilityCountsTheBenchOnlyFromLevelFive) {
    for (int number : {4, 5}) {
        SCOPED_TRACE(number);
        Restart();
        // Both rounds load as level 5, and only then does the level number change, so the boards
        // are identical and the number alone decides. Six allies fill slots 0 to 5, which leaves
        // the bench.
        ASSERT_TRUE(
            LoadAndInit("MatchLevel.json", 5, "Passer:1,Passer:1,Passer:1,Passer:1,Passer:1,Passer:1"));
        session.level = number;
        EXPECT_EQ(Board()->CheckSlotsAvailability(), number >= 5);
        EXPECT_EQ(Board()->GetAvailableNonBenchSlot(), nullptr);
        // This lookup does not depend on the level: it offers bench slot 6 on level 4 as well.
        EXPECT_EQ(Board()->GetAvailableSlot(), SlotAt(6));
    }
}

TEST_F(BoardTest, SpawnsLandOnFreeSlotsAndSave) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    Ally* spawned = Board()->SpawnPlayerOnAvailableSlot(PlayerTypes::Sprinter);
    ASSERT_EQ(spawned, AllyAt(1));
    EXPECT_TRUE(spawned->mergeFX->IsPlaying()) << "a spawn outside loading shows the effect";
    // One entry, because loading the board saved nothing and the spawn saved once.
    EXPECT_EQ(session.saves, std::vector<std::string>{"Passer:1,Sprinter:1"});
    EXPECT_EQ(spawned->DragObject->CurrentSlot.Get(), SlotAt(1));
    EXPECT_EQ(spawned->GetTransform()->GetParent(), SlotAt(1)->GetTransform());
    EXPECT_EQ(spawned->Stats.Get(), session.data->GetStatsByType(PlayerTypes::Sprinter));
    const auto* skin = spawned->GetSceneObject()->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->GetSharedMaterial());
    EXPECT_EQ(skin->GetSharedMaterial()->color, session.data->GetSkinByType(PlayerTypes::Sprinter)->color)
        << "the body in the kind's colour";

    ASSERT_NE(Board()->SpawnRandomPlayerOnAvailableSlot(), nullptr);
    // The kind is drawn at random, so the length is compared instead of the text. Eight characters
    // fit a six-letter kind at level 1, as in "Passer:1"; "Shooter:1" would take nine.
    EXPECT_EQ(Board()->BuildSaveString().size(), std::string("Passer:1,Sprinter:1,").size() + 8);

    // The kinds are cleared on a copy, so the loaded configuration keeps its list.
    GameData* none = Assets::Clone(*session.data);
    none->PlayersData.clear();
    session.data = none;
    LogCapture capture;
    EXPECT_EQ(Board()->SpawnRandomPlayerOnAvailableSlot(), nullptr);
    EXPECT_TRUE(capture.Contains("no player kinds"));
    Assets::Release(*none);
}

TEST_F(BoardTest, CanMergeNeedsTheSameKindAndLevelBelowTheCap) {
    struct Case {
        PlayerTypes kind;
        int level;
        bool canMerge;
    };
    // The dragged ally is a Shooter of level 2 in the first three rows: the first matches it, the
    // second differs in level and the third in kind.
    const Case cases[] = {{PlayerTypes::Shooter, 2, true},
                          {PlayerTypes::Shooter, 4, false},
                          {PlayerTypes::Passer, 2, false},
                          {PlayerTypes::Shooter, Ally::MaxLevel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, ""));
        Ally* occupant = Board()->SpawnPlayer(c.kind, SlotAt(0));
        occupant->SetLevel(c.level);
        Ally* dragged = Board()->SpawnPlayer(PlayerTypes::Shooter, SlotAt(1));
        // In the cap row the dragged ally gets the top level too. Kind and level then match, so
        // nothing but the cap can refuse the merge.
        dragged->SetLevel(c.level == Ally::MaxLevel ? Ally::MaxLevel : 2);
        SlotAt(0)->UpdateMergeAvailability(*dragged);
        EXPECT_EQ(SlotAt(0)->CanMerge, c.canMerge);
        SlotAt(0)->ResetMergeAvailability();
        EXPECT_FALSE(SlotAt(0)->CanMerge);
    }
}

TEST_F(BoardTest, ASlotIsTakenAtOnceAndItsAllyArrivesAfterTheMove) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    Ally* ally = AllyAt(0);
    // Slot 0 is freed first; otherwise it could not be the available slot further down.
    SlotAt(0)->RemovePlayer();
    SlotAt(3)->AddPlayer(*ally, false);
    EXPECT_FALSE(SlotAt(3)->Available);
    EXPECT_EQ(Board()->GetAvailableSlot(), SlotAt(0)) << "nobody else lands there meanwhile";
    // Slot and ally disagree during the move: slot 3 already counts as taken while the ally still
    // names slot 0. Code that runs in between must not expect the two to match.
    EXPECT_EQ(ally->DragObject->CurrentSlot.Get(), SlotAt(0));
    // 12 frames, enough for the move to end and for the ally to name its new slot.
    Seconds(0.2);
    EXPECT_EQ(ally->DragObject->CurrentSlot.Get(), SlotAt(3));
    EXPECT_EQ(ally->GetTransform()->GetPosition(), SlotPosition(3));

    MergerSlot* slot = SlotAt(3);
    slot->Hover(true);
    // Gives the effect some playback time. At zero, a restart would look the same as no restart.
    Frames(10);
    const float played = slot->HoveredFX->PlaybackTime();
    slot->Hover(true);
    EXPECT_EQ(slot->HoveredFX->PlaybackTime(), played) << "a second hover does not restart the effect";
    slot->Hover(false);
    EXPECT_FALSE(slot->HoveredFX->IsPlaying());
}

TEST_F(BoardTest, DropsMoveMergeSwapOrSendBack) {
    struct Case {
        const char* name;
        int level;
        std::size_t target;                  // a slot index, or 99 for far from every slot
        std::vector<std::string> occupants;  // slots 0, 1, 2, 3, 6
    };
    // Each row drags the Passer:1 of slot 0. On the equal ally in slot 1 it makes Passer:2 there
    // and leaves slot 0 free; on the Shooter:1 of slot 2 the two change places. Slot 6 is on the
    // bench: the same drop is sent back on level 3 and accepted on level 5.
    const Case cases[] = {
        {"far from every slot", 5, 99, {"Passer:1", "Passer:1", "Shooter:1", "-", "-"}},
        {"its own slot", 5, 0, {"Passer:1", "Passer:1", "Shooter:1", "-", "-"}},
        {"an empty slot", 5, 3, {"-", "Passer:1", "Shooter:1", "Passer:1", "-"}},
        {"an equal ally", 5, 1, {"-", "Passer:2", "Shooter:1", "-", "-"}},
        {"another ally", 5, 2, {"Shooter:1", "Passer:1", "Passer:1", "-", "-"}},
        {"the bench on level 3", 3, 6, {"Passer:1", "Passer:1", "Shooter:1", "-", "-"}},
        {"the bench on level 5", 5, 6, {"-", "Passer:1", "Shooter:1", "-", "Passer:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", c.level, "Passer:1,Passer:1,Shooter:1"));
        HoldStill();
        // Held as a Ref because a merge destroys this ally: the Ref then tests false, which a
        // plain pointer could not show.
        const Ref<Ally> dragged(AllyAt(0));
        Drop(0, c.target == 99 ? Vector3(0, 0, -9) : SlotPosition(c.target));
        const auto all = Occupants();
        EXPECT_EQ((std::vector<std::string>{all[0], all[1], all[2], all[3], all[6]}), c.occupants);
        EXPECT_FALSE(Board()->skillPickedUp);
        EXPECT_EQ(session.board, Board()->BuildSaveString()) << "every drop saves the board";
        // Checked on every slot and not just the target, since a drag may mark others as mergeable
        // or hovered along the way.
        for (const Ref<MergerSlot>& s : Board()->Slots) {
            EXPECT_FALSE(s->CanMerge);
            EXPECT_FALSE(s->IsHovered());
            if (Ally* a = s->CurrentPlayer.Get()) {
                EXPECT_EQ(a->DragObject->CurrentSlot.Get(), s.Get()) << "each ally knows its slot";
                EXPECT_EQ(a->GetTransform()->GetParent(), s->GetTransform());
            }
        }
        // Only the merge row expects this value in slot 1. Its three allies become two.
        if (c.occupants[1] == "Passer:2") {
            EXPECT_FALSE(dragged) << "the dragged ally is gone";
            EXPECT_EQ(session.haptics, std::vector<HapticPreset>{HapticPreset::LightImpact});
            EXPECT_EQ(level->Allies.size(), 2u) << "the lists follow the board";
        }
    }
}

TEST_F(BoardTest, OfTwoSlotsAtTheSameDistanceTheEarlierOneIsTheTarget) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    HoldStill();
    Ally* ally = AllyAt(0);
    // The drop point lies 1.5 from both slots, so a release distance of 2 brings both within reach
    // and leaves the tie to be settled by slot order.
    ally->DragObject->minReleaseDistance = 2.0f;
    // Slots 3 and 4 are at (-3, 0, 2.5) and (0, 0, 2.5).
    Drop(0, {-1.5f, 0, 2.5f});
    EXPECT_EQ(ally->DragObject->CurrentSlot.Get(), SlotAt(3));
}

TEST_F(BoardTest, APointerUpWithoutAPickUpOrOnADisabledHandleDoesNothing) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1"));
    MergerDragObject* drag = AllyAt(0)->DragObject.Get();
    PointerEventData e;
    drag->OnPointerUp(e);
    // A drop would have saved the board, so an empty list shows that the stray pointer-up was not
    // treated as one.
    EXPECT_TRUE(session.saves.empty());
    drag->Disable();
    drag->OnPointerDown(e);
    EXPECT_FALSE(drag->IsPickedUp());
    EXPECT_FALSE(Board()->skillPickedUp);
    // The refused press also left the ally in its slot, whereas a pick-up would have freed it.
    EXPECT_EQ(AllyAt(0), drag->GetComponent<Ally>());
}

TEST_F(BoardTest, NothingIsPickedUpWhileAMergeOrASwapIsMovingIt) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1,Passer:1,Shooter:1"));
    HoldStill();
    Ally* first = AllyAt(0);
    Ally* survivor = AllyAt(1);
    Ally* shooter = AllyAt(2);

    // A merge under way: neither the ally about to go nor any other one can be taken.
    first->DragObject->PickUp();
    first->GetTransform()->SetPosition(SlotPosition(1));
    Frame();
    first->DragObject->Release();
    // No frame passes after the release, so the merge is still running. The shooter has no part in
    // it and is refused all the same. The pointer to the first ally is good only up to the wait
    // below, since the merge ends with that ally gone.
    for (Ally* a : {first, survivor, shooter}) {
        a->DragObject->PickUp();
        EXPECT_FALSE(a->DragObject->IsPickedUp()) << a->GetName();
    }
    Seconds(0.3);
    EXPECT_EQ(Occupants()[1], "Passer:2");
    EXPECT_FALSE(Board()->skillPickedUp);

    // A swap under way: both allies are on their way, so neither can be taken yet.
    shooter->DragObject->PickUp();
    // Slot 1 now holds the Passer:2 from the merge, which differs from the shooter in kind, so
    // this drop swaps the two.
    shooter->GetTransform()->SetPosition(SlotPosition(1));
    Frame();
    shooter->DragObject->Release();
    survivor->DragObject->PickUp();
    shooter->DragObject->PickUp();
    EXPECT_FALSE(survivor->DragObject->IsPickedUp());
    EXPECT_FALSE(shooter->DragObject->IsPickedUp());
    // The count runs from the start of the test, so a lower bound is all that is asserted.
    EXPECT_GE(session.playChecks, 1) << "a swap checks the play condition";
    Seconds(0.3);
    EXPECT_EQ(Occupants()[1], "Shooter:1");
    EXPECT_EQ(Occupants()[2], "Passer:2");

    // One in the air at a time.
    survivor->DragObject->PickUp();
    shooter->DragObject->PickUp();
    EXPECT_TRUE(survivor->DragObject->IsPickedUp());
    EXPECT_FALSE(shooter->DragObject->IsPickedUp());
    // Let go where it was lifted, the survivor returns to its slot and the saved board stays the
    // same.
    survivor->DragObject->Release();
    Seconds(0.3);
    EXPECT_EQ(Board()->BuildSaveString(), "Shooter:1,Passer:2");
}

TEST_F(BoardTest, AFingerDragsAnAllyAcrossTheBoard) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Sprinter:1"));
    // This test needs the camera that the others switch off: it turns world positions into screen
    // points for the pointer.
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Ally* ally = AllyAt(0);
    // Must come before the screen points are worked out, or they would belong to another view.
    Frame();  // the camera takes the level camera's view
    const auto screen = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    const Vector2 from = screen(ally->GetTransform()->GetPosition() + Vector3(0, 0.9f, 0));
    const Vector2 to = screen(SlotPosition(5));
    // The script has 32 events: a press, 20 moves, 10 holds at the target and a release. The frame
    // counts below fit one event a frame: after 2 frames the ally is in the air, after 29 the
    // pointer rests on the target, and the release comes within the last half second.
    events->InjectPointer(from, true);
    for (int i = 1; i <= 20; ++i) events->InjectPointer(Vector2::Lerp(from, to, i / 20.0f), true);
    for (int i = 0; i < 10; ++i) events->InjectPointer(to, true);
    events->InjectPointer(to, false);
    Frames(2);
    EXPECT_TRUE(ally->DragObject->IsPickedUp());
    EXPECT_TRUE(Board()->skillPickedUp);
    Frames(27);
    EXPECT_NEAR(ally->GetTransform()->GetPosition().y, 0.0f, 1e-4f) << "on the ground plane";
    EXPECT_TRUE(SlotAt(5)->IsHovered());
    Seconds(0.5);
    EXPECT_FALSE(ally->DragObject->IsPickedUp());
    EXPECT_EQ(ally->DragObject->CurrentSlot.Get(), SlotAt(5));
    // The string is the same as at the start because it does not record which slot an ally is on.
    EXPECT_EQ(session.board, "Sprinter:1");
}

TEST_F(BoardTest, ADraggedAllyBelongsToNoSlotAndIsNoAllyOfTheLevel) {
    ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, "Passer:1,Shooter:1"));
    Ally* dragged = AllyAt(0);
    dragged->DragObject->PickUp();
    EXPECT_EQ(dragged->GetTransform()->GetParent(), Board()->GetTransform());
    EXPECT_TRUE(SlotAt(0)->Available);
    // The old slot is kept although it is free again, so a drop that finds no target has a place
    // to return to.
    EXPECT_EQ(dragged->DragObject->CurrentSlot.Get(), SlotAt(0)) << "it still knows where it came from";
    // The list is rebuilt here before it is read; of the two allies only the one still in a slot
    // is left.
    level->UpdateAlliesList();
    ASSERT_EQ(level->Allies.size(), 1u);
    EXPECT_EQ(level->Allies[0].Get(), AllyAt(1));
}

TEST_F(BoardTest, TutorialStepsEndOnTheirMove) {
    struct Case {
        const char* name;
        int level;
        // Handed to the session as its tutorial index.
        int tuto;
        std::size_t target;
        // How many times the single drop should hide the tutorial.
        int hides;
    };
    // The board: Passer:1 on slots 0 and 1, Shooter:1 on slot 2.
    const Case cases[] = {
        {"first move on level 1", 1, 0, 3, 1},       {"a move on level 2", 2, 0, 3, 0},
        {"a move back to its own slot", 1, 0, 0, 0}, {"a merge at step 3", 2, 3, 1, 1},
        {"a merge at another step", 2, 2, 1, 0},     {"a swap at step 5", 2, 5, 2, 1},
    };
    // Rows come in pairs where one condition changes: the same move hides the tutorial on level 1
    // but not on level 2, and the same merge does so at step 3 but not at step 2. A drop back onto
    // the ally's own slot does not count as a move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Restart sets the hide count to zero but leaves this index alone, so each case has to set
        // its own.
        session.tutoIndex = c.tuto;
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", c.level, "Passer:1,Passer:1,Shooter:1"));
        if (c.level == 1) {
            // Level 1 starts from the defaults (Passer, Shooter): make the same board.
            Board()->SpawnPlayer(PlayerTypes::Shooter, SlotAt(2));
            AllyAt(1)->SetType(PlayerTypes::Passer, false);
        }
        HoldStill();
        Drop(0, SlotPosition(c.target));
        EXPECT_EQ(session.tutoHides, c.hides);
    }
}

}  // namespace
}  // namespace gametest
