#pragma once
namespace engine {
class TypeRegistry;
}

// PlayerTypes, PlayerStats, GameData and their records, for the configuration
// files under assets/config/.
void RegisterGameConfigTypes(engine::TypeRegistry& registry);
