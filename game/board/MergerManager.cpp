/*
 * Builds the merge board when a level loads, then keeps its slots, allies and save string in step
 * while allies are dragged about. Init collects the slots and LoadMerger fills them through
 * SpawnPlayer, with _loading holding back ordinary saves meanwhile. A drag goes from CanPickUp and
 * OnDragObjectPickedUp to a release, a merge or an exchange, and skillPickedUp and _merging make
 * CanPickUp refuse a second one until that is over. The slots record who stands where;
 * BuildSaveString reads the board back from them.
 */
#include "game/board/MergerManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardString.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerSlot.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"

void MergerManager::Init() {
    // Both lists are emptied before the level check, so slots of an earlier level do not linger
    // when no level is loaded.
    Slots.clear();
    BenchSlots.clear();
    CustomLevel* level = Session::Level();
    if (!level) {
        engine::LogError("MergerManager: no level is loaded; the board stays empty!");
        return;
    }
    Slots = engine::ToRefs(level->GetSceneObject()->GetComponentsInChildren<MergerSlot>(true));
    if (engine::SceneObject* bench = level->Bench.Get())
        BenchSlots = engine::ToRefs(bench->GetComponentsInChildren<MergerSlot>(true));
    else
        engine::LogError("MergerManager: the level '{}' has no bench; every slot is a pitch slot!",
                         level->GetName());
    // Slots must be marked free before LoadMerger runs, because its searches for a place go by the
    // Available flag.
    for (const engine::Ref<MergerSlot>& slot : Slots)
        if (slot) slot->UpdateAvailability(true);
    LoadMerger();
}

// Three cases: from level 2 on a saved string is rebuilt, level 1 ignores any saved string and
// places the default players, and a later level without a saved string starts with nothing placed.
// _loading stays true throughout, which also keeps SpawnPlayer from animating the allies.
void MergerManager::LoadMerger() {
    _loading = true;
    GameSession* session = GameSession::Current();
    const int level = Session::CurrentLevel();
    const std::string saved = session ? session->MergerSaveData() : std::string();
    if (!saved.empty() && level >= 2) {
        const auto items = BoardString::Parse(saved, Ally::MaxLevel, Slots.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An empty entry is skipped but still uses up its index. From level 5 on entry 3 goes
            // back to Slots[3], even if entries 0 to 2 are empty; up to level 4 it would take the
            // first free pitch slot instead.
            if (!items[i]) continue;
            // Levels 2 to 4 re-place the board on the pitch; players beyond its free slots wait
            // on the (hidden) bench, so none is lost from the board string.
            MergerSlot* slot = level <= 4 ? GetAvailableNonBenchSlot() : Slots[i].Get();
            if (!slot && level <= 4) slot = GetAvailableSlot();
            // SetLevel comes after the spawn and redraws the badge that SetType has already drawn
            // once.
            if (Ally* ally = SpawnPlayer(items[i]->type, slot)) ally->SetLevel(items[i]->level);
        }
    } else if (level == 1) {
        if (const GameData* data = Session::Data()) {
            // Once the pitch is full the search returns nullptr, and SpawnPlayer logs a warning
            // and drops the remaining default players.
            for (PlayerTypes type : data->defaultPlayers) SpawnPlayer(type, GetAvailableNonBenchSlot());
        } else {
            engine::LogError(
                "MergerManager: no game configuration; level 1 starts without its default players!");
        }
        // Forced, because _loading is still true here and an ordinary save would be ignored. The
        // new string replaces whatever was stored before.
        SaveMerger(true);
    }
    _loading = false;
}

std::string MergerManager::BuildSaveString() const {
    // One entry per slot, empty ones included, so that the position in the string is the slot
    // index LoadMerger relies on from level 5 on.
    std::vector<std::optional<BoardItem>> items;
    items.reserve(Slots.size());
    for (const engine::Ref<MergerSlot>& ref : Slots) {
        const MergerSlot* slot = ref.Get();
        // Both the flag and the occupant count: UpdateAvailability(true) frees a slot without
        // clearing CurrentPlayer, and such a slot must be written as empty.
        const Ally* ally = slot && !slot->Available ? slot->CurrentPlayer.Get() : nullptr;
        items.push_back(ally ? std::optional<BoardItem>(BoardItem{ally->Type, ally->Level}) : std::nullopt);
    }
    return BoardString::Build(items);
}

void MergerManager::SaveMerger(bool forceSave) {
    // Saving in the middle of a load would overwrite the stored board with one that is only partly
    // rebuilt.
    if (_loading && !forceSave) return;
    if (GameSession* session = GameSession::Current()) session->SaveMerger(BuildSaveString());
}

Ally* MergerManager::SpawnPlayer(PlayerTypes type, MergerSlot* slot) {
    if (!slot) {
        engine::LogWarning("MergerManager: no free slot for a new {}; nothing spawned!",
                           PlayerTypeName(type));
        return nullptr;
    }
    const Ally* prefab = AllyPrefab.Get();
    if (!prefab) {
        engine::LogError("MergerManager: AllyPrefab is not set; nothing spawned!");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*prefab->GetSceneObject(), slot->GetTransform());
    Ally* ally = copy ? copy->GetComponent<Ally>() : nullptr;
    if (!ally) {
        engine::LogError("MergerManager: the ally template made no Ally; nothing spawned!");
        return nullptr;
    }
    // Init must come first: it looks up the badge display that SetType refreshes and the drag
    // handle that AddPlayer tells about its slot.
    ally->Init();
    ally->SetType(type, !_loading);
    slot->AddPlayer(*ally, true);
    if (!_loading) SaveMerger(false);
    return ally;
}

Ally* MergerManager::SpawnPlayerOnAvailableSlot(PlayerTypes type) {
    return SpawnPlayer(type, GetAvailableSlot());
}

Ally* MergerManager::SpawnPlayerOnAvailableNonBenchSlot(PlayerTypes type) {
    return SpawnPlayer(type, GetAvailableNonBenchSlot());
}

Ally* MergerManager::SpawnRandomPlayerOnAvailableSlot() {
    return SpawnRandomPlayer(GetAvailableSlot());
}

Ally* MergerManager::SpawnRandomPlayer(MergerSlot* slot) {
    const GameData* data = Session::Data();
    if (!data || data->PlayersData.empty()) {
        engine::LogError("MergerManager: GameData lists no player kinds; nothing spawned!");
        return nullptr;
    }
    // The empty list was turned away above, so there is at least one index to draw. A kind listed
    // twice in PlayersData has two entries that can be drawn.
    const int index = engine::Random::Range(0, static_cast<int>(data->PlayersData.size()));
    return SpawnPlayer(data->PlayersData[static_cast<std::size_t>(index)].Type, slot);
}

bool MergerManager::IsBenchSlot(const MergerSlot* slot) const {
    if (!slot) return false;
    return std::any_of(BenchSlots.begin(), BenchSlots.end(),
                       [slot](const engine::Ref<MergerSlot>& b) { return b.Get() == slot; });
}

bool MergerManager::CheckSlotsAvailability() const {
    // The limit matches the one in LoadMerger: at level 4 a full pitch means no room even if the
    // bench is empty, while at level 5 a free bench slot in Slots is enough.
    return Session::CurrentLevel() <= 4 ? GetAvailableNonBenchSlot() != nullptr
                                        : GetAvailableSlot() != nullptr;
}

MergerSlot* MergerManager::GetAvailableSlot() const {
    for (const engine::Ref<MergerSlot>& ref : Slots)
        if (MergerSlot* slot = ref.Get(); slot && slot->Available) return slot;
    return nullptr;
}

MergerSlot* MergerManager::GetAvailableNonBenchSlot() const {
    for (const engine::Ref<MergerSlot>& ref : Slots)
        if (MergerSlot* slot = ref.Get(); slot && slot->Available && !IsBenchSlot(slot)) return slot;
    return nullptr;
}

bool MergerManager::IsMerging() const {
    // Set when a merge move starts and cleared in its completion callback, so it covers the whole
    // MergeMoveSeconds.
    return static_cast<bool>(_merging);
}

bool MergerManager::CanPickUp(const Ally& ally) const {
    const MergerDragObject* drag = ally.DragObject.Get();
    return !skillPickedUp && !IsMerging() && drag && !drag->IsMoving();
}

void MergerManager::OnDragObjectPickedUp(Ally& player) {
    skillPickedUp = true;
    // Only the parent changes here; the slot's CurrentPlayer and Available are left as they are by
    // this method.
    player.GetTransform()->SetParent(GetTransform(), true);
    for (const engine::Ref<MergerSlot>& slot : Slots)
        if (slot) slot->UpdateMergeAvailability(player);
}

// Undoes the marks of a pick-up on every slot, then allows the next one and saves. A merge also
// ends here, once its move is complete.
void MergerManager::OnDragObjectReleased() {
    for (const engine::Ref<MergerSlot>& slot : Slots) {
        if (!slot) continue;
        slot->ResetMergeAvailability();
        slot->Hover(false);
    }
    skillPickedUp = false;
    SaveMerger(false);
}

void MergerManager::OnDragObjectMerged(Ally& pickedUpPlayer, Ally& playerToMerge) {
    // The slot is found by its occupant, not by the handle's CurrentSlot, and is free again before
    // the move begins.
    for (const engine::Ref<MergerSlot>& slot : Slots)
        if (slot && slot->CurrentPlayer.Get() == &pickedUpPlayer) slot->RemovePlayer();
    // Set before the move starts, so CanPickUp refuses every ally from this point on.
    _merging = pickedUpPlayer;
    // The callback runs later, when the board or either ally may be gone, so it holds Refs and
    // checks each one before use.
    engine::Ref<MergerManager> self(this);
    engine::Ref<Ally> picked(pickedUpPlayer);
    engine::Ref<Ally> survivor(playerToMerge);
    engine::Tweens::Move(*pickedUpPlayer.GetTransform(), playerToMerge.GetTransform()->GetPosition(),
                         MergeMoveSeconds)
        .OnComplete([self, picked, survivor] {
            MergerManager* board = self.Get();
            if (Ally* gone = picked.Get()) engine::Destroy(*gone->GetSceneObject());
            // The level must rise before OnDragObjectReleased saves: two allies of level 2 are
            // then stored as one of level 4, unless the cap is lower. The survivor is merged even
            // if the board itself no longer exists.
            if (Ally* merged = survivor.Get()) merged->Merge();
            if (!board) return;
            board->_merging.Reset();
            board->OnDragObjectReleased();
            board->SaveMerger(false);
            if (CustomLevel* level = Session::Level()) level->UpdateAlliesList();
            Session::Haptics(engine::HapticPreset::LightImpact);
            if (GameSession* session = GameSession::Current(); session && session->MergerTutoIndex() == 3)
                session->HideMergerTuto();
        });
}

void MergerManager::OnDragObjectExchanged(Ally& player1, Ally& player2) {
    MergerDragObject* drag1 = player1.DragObject.Get();
    MergerDragObject* drag2 = player2.DragObject.Get();
    MergerSlot* slot1 = drag1 ? drag1->CurrentSlot.Get() : nullptr;
    MergerSlot* slot2 = drag2 ? drag2->CurrentSlot.Get() : nullptr;
    if (!slot1 || !slot2) {
        engine::LogError("MergerManager: an exchange needs both allies on slots; '{}' goes back!",
                         player1.GetName());
        // Without both slots nothing is swapped; the first ally returns to its own slot if it has
        // one.
        if (slot1) slot1->AddPlayer(player1, false);
        return;
    }
    // AddPlayer overwrites the occupant, so neither slot has to be emptied first and both stay
    // unavailable. Each handle's CurrentSlot changes only when its ally arrives.
    slot1->AddPlayer(player2, false);
    slot2->AddPlayer(player1, false);
    GameSession* session = GameSession::Current();
    if (!session) return;
    session->CheckPlayCondition();
    if (session->MergerTutoIndex() == 5) session->HideMergerTuto();
}

void MergerManager::SlotHovered(MergerSlot* slot) {
    // At most one slot ends up hovered, and a null slot clears them all. Repeated calls with the
    // same slot do not restart the effect, as Hover ignores an unchanged state.
    for (const engine::Ref<MergerSlot>& ref : Slots)
        if (MergerSlot* s = ref.Get()) s->Hover(s == slot);
}

void MergerManager::CancelAllHovers() {
    for (const engine::Ref<MergerSlot>& ref : Slots)
        if (MergerSlot* s = ref.Get()) s->Hover(false);
}

void MergerManager::HideSlots() {
    for (const engine::Ref<MergerSlot>& ref : Slots)
        if (MergerSlot* s = ref.Get()) s->GetSceneObject()->SetActive(false);
}
