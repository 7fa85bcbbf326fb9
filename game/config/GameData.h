#pragma once
// The game's economy, starting board, scripted spawns and the per-kind look and
// statistics of the user's players. Read-only configuration.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/config/PlayerStats.h"
#include "game/config/PlayerTypes.h"

class GameData : public engine::Asset {
public:
    struct PlayerData {
        PlayerTypes Type = PlayerTypes::Passer;
        engine::Ref<PlayerStats> Stats;
        // The body material of the player's mesh.
        engine::Material Material;
        // Name of the badge icon in the built-in sprite sheet.
        std::string IconSprite;
        engine::Color Color = engine::Color::White();
    };

    struct LevelCustomSpawn {
        // Counted from 1, as shown to the user.
        std::int32_t Level = 1;
        std::vector<PlayerTypes> SpawnList;
    };

    std::int32_t SpawnPrice = 0;
    std::int32_t VictoryCurrency = 0;
    std::vector<PlayerTypes> defaultPlayers;
    std::vector<LevelCustomSpawn> CustomSpawmByLevels;
    std::vector<PlayerData> PlayersData;
    engine::Ref<PlayerStats> OpponentStats;

    // First PlayersData entry of that kind; nullptr when none.
    PlayerStats* GetStatsByType(PlayerTypes type) const;
    const engine::Material* GetSkinByType(PlayerTypes type) const;
    const std::string* GetIconSpriteByType(PlayerTypes type) const;
    // Opaque white when no entry matches.
    engine::Color GetColorByType(PlayerTypes type) const;

    bool DoesLevelHaveCustomSpawns(int level) const;
    // The spawn list of the first entry for level, wrapping spawnIndex past its
    // end; Passer when no entry matches, or when the entry's list is empty (a
    // configuration error, logged).
    PlayerTypes GetCustomSpawn(int level, int spawnIndex) const;

private:
    const PlayerData* Find(PlayerTypes type) const;
};
