#pragma once
// The merge board of the loaded level: its slots and bench slots, new allies on free slots,
// the merge and exchange flows of the drag handle, and the board save string that keeps the
// board from one launch to the next (rebuilt at every level load, rewritten on every change).
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/singletons/Singleton.h"
#include "game/config/PlayerTypes.h"

class Ally;
class MergerSlot;

class MergerManager : public BrisvaneTools::Core::DesignPatterns::Singleton<MergerManager> {
public:
    static constexpr const char* FullTypeName = "MergerManager";
    static constexpr float MergeMoveSeconds = 0.1f;

    engine::Ref<Ally> AllyPrefab;
    std::vector<engine::Ref<MergerSlot>> Slots;
    std::vector<engine::Ref<MergerSlot>> BenchSlots;
    bool skillPickedUp = false;

    // Takes the loaded level's slots and rebuilds the board from the save string.
    void Init();
    void LoadMerger();
    void SaveMerger(bool forceSave);
    // The board save string of the current slots.
    std::string BuildSaveString() const;

    Ally* SpawnPlayer(PlayerTypes type, MergerSlot* slot);
    Ally* SpawnPlayerOnAvailableSlot(PlayerTypes type);
    Ally* SpawnPlayerOnAvailableNonBenchSlot(PlayerTypes type);
    Ally* SpawnRandomPlayerOnAvailableSlot();
    // A kind drawn from GameData.PlayersData, on the given slot.
    Ally* SpawnRandomPlayer(MergerSlot* slot);

    bool CheckSlotsAvailability() const;
    MergerSlot* GetAvailableSlot() const;
    MergerSlot* GetAvailableNonBenchSlot() const;
    bool IsBenchSlot(const MergerSlot* slot) const;

    // Whether `ally` may be picked up now: nothing else in the air, no merge under way, and
    // the ally not on its way into a slot.
    bool CanPickUp(const Ally& ally) const;
    bool IsMerging() const;
    void OnDragObjectPickedUp(Ally& player);
    void OnDragObjectReleased();
    void OnDragObjectMerged(Ally& pickedUpPlayer, Ally& playerToMerge);
    void OnDragObjectExchanged(Ally& player1, Ally& player2);
    void SlotHovered(MergerSlot* slot);
    void CancelAllHovers();
    void HideSlots();

    bool IsLoading() const { return _loading; }

private:
    bool _loading = false;
    // The ally moving onto its merge partner, until it is gone.
    engine::Ref<Ally> _merging;
};
