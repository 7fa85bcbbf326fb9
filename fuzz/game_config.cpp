// The game's configuration assets: whatever GameData or PlayerStats file loads,
// every lookup answers without crashing, and every level getter stays inside
// the range between its low and high value.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Assets.h"
#include "fuzz/FuzzAssets.h"
#include "game/config/GameData.h"
#include "game/config/PlayerStats.h"

namespace {

// Walks a table that pairs each getter, held as a member function pointer, with the two fields
// that bound it, so a new getter needs only one more row.
void CheckStats(const PlayerStats& s) {
    struct Getter {
        float (PlayerStats::*get)(int) const;
        float low, high;
    };
    const Getter getters[] = {
        {&PlayerStats::GetSpeed, s.MinSpeed, s.MaxSpeed},
        {&PlayerStats::GetPassRange, s.MinPassRange, s.MaxPassRange},
        {&PlayerStats::GetPassForce, s.MinPassForce, s.MaxPassForce},
        {&PlayerStats::GetShootRange, s.MinShootRange, s.MaxShootRange},
        {&PlayerStats::GetShootForce, s.MinShootForce, s.MaxShootForce},
    };
    for (const Getter& g : getters) {
        // Negative, zero, powers of two, values between them such as 3 and 7, and 1048576 (1 <<
        // 20), far above the rest.
        for (int level : {-1, 0, 1, 2, 3, 4, 7, 8, 16, 31, 32, 64, 1 << 20}) {
            const float v = (s.*g.get)(level);
            // Bounds come from the file, so they may be infinite, NaN or swapped. Non-finite
            // numbers are left out of the comparison, and min/max accept either order: low 5 with
            // high 2 allows 2 to 5.
            if (std::isfinite(g.low) && std::isfinite(g.high) && std::isfinite(v) &&
                (v < std::min(g.low, g.high) || v > std::max(g.low, g.high))) {
                fuzz::Finding("a level getter left its range");
            }
        }
    }
}

void CheckGameData(const GameData& g) {
    for (PlayerTypes t : {PlayerTypes::Passer, PlayerTypes::Shooter, PlayerTypes::Sprinter, PlayerTypes(7)}) {
        if (const PlayerStats* s = g.GetStatsByType(t)) CheckStats(*s);
        g.GetSkinByType(t);
        g.GetIconSpriteByType(t);
        g.GetColorByType(t);
    }
    for (const GameData::LevelCustomSpawn& spawn : g.CustomSpawmByLevels) {
        // Takes a level that is in the list, so the index is what gets stretched: far past the
        // end, negative, and the smallest int. The results are dropped; only a crash counts here.
        for (int index : {0, 1, 5, 1000, -1, INT32_MIN}) g.GetCustomSpawn(spawn.Level, index);
        g.DoesLevelHaveCustomSpawns(spawn.Level);
    }
    if (const PlayerStats* s = g.OpponentStats.Get()) CheckStats(*s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World();
    fuzz::WriteInput(fuzz::Text(data, size));
    if (engine::Asset* asset = engine::Assets::LoadAsset(fuzz::kInputPath)) {
        // The file decides which class is loaded. An asset of another class gives null in both
        // casts and is only loaded and unloaded.
        if (auto* g = dynamic_cast<GameData*>(asset)) CheckGameData(*g);
        if (auto* s = dynamic_cast<PlayerStats*>(asset)) CheckStats(*s);
    }
    engine::Assets::UnloadAll();
    return 0;
}
