/*
 * Answers lookups in the configured player kinds and scripted spawns by linear search, where the
 * first matching entry wins. The lookups by kind share Find and differ only in what they return
 * when nothing matches.
 */
#include "game/config/GameData.h"

#include "engine/log/Log.h"

const GameData::PlayerData* GameData::Find(PlayerTypes type) const {
    for (const PlayerData& data : PlayersData) {
        if (data.Type == type) return &data;
    }
    return nullptr;
}

PlayerStats* GameData::GetStatsByType(PlayerTypes type) const {
    const PlayerData* data = Find(type);
    return data ? data->Stats.Get() : nullptr;
}

const engine::Material* GameData::GetSkinByType(PlayerTypes type) const {
    const PlayerData* data = Find(type);
    // The pointer leads into PlayersData itself, so it holds only as long as that list is not
    // changed.
    return data ? &data->Material : nullptr;
}

const std::string* GameData::GetIconSpriteByType(PlayerTypes type) const {
    const PlayerData* data = Find(type);
    return data ? &data->IconSprite : nullptr;
}

engine::Color GameData::GetColorByType(PlayerTypes type) const {
    const PlayerData* data = Find(type);
    return data ? data->Color : engine::Color::White();
}

bool GameData::DoesLevelHaveCustomSpawns(int level) const {
    for (const LevelCustomSpawn& spawn : CustomSpawmByLevels) {
        if (spawn.Level == level) return true;
    }
    return false;
}

PlayerTypes GameData::GetCustomSpawn(int level, int spawnIndex) const {
    for (const LevelCustomSpawn& spawn : CustomSpawmByLevels) {
        if (spawn.Level != level) continue;
        // This check must precede the remainder below, which would otherwise divide by zero.
        if (spawn.SpawnList.empty()) {
            engine::LogError("GameData: the custom spawn list of level {} is empty!", level);
            return PlayerTypes::Passer;
        }
        const int count = static_cast<int>(spawn.SpawnList.size());
        // With four entries, index 5 wraps to 1. In C++ the remainder of -1 is -1, so adding the
        // count turns it into 3, the last entry.
        int index = spawnIndex % count;
        if (index < 0) index += count;
        return spawn.SpawnList[static_cast<size_t>(index)];
    }
    return PlayerTypes::Passer;
}
