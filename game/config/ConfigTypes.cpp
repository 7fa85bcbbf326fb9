/*
 * Describes the configuration types to the engine's type registry, so that data can be matched to
 * C++ members by name. Each Describe function pairs a name with a member pointer, and
 * RegisterGameConfigTypes hands these functions to the registry along with the two enums. The
 * compiler checks the member pointers but not the strings, so renaming a member leaves its
 * registered name as it was until that is changed too.
 */
#include "game/config/ConfigTypes.h"

#include "engine/assets/Asset.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/config/GameData.h"
#include "game/config/PlayerStats.h"

namespace {

void DescribeStats(engine::TypeBuilder<PlayerStats>& t) {
    // Each of the five growing values has a minimum, a maximum, a last level and a curve, the four
    // inputs PlayerStats::LevelValue needs besides the level. RotationSpeed and the two ball
    // ranges are single numbers that do not grow.
    t.Name("PlayerStats")
        .Base<engine::Asset>()
        .Field("RotationSpeed", &PlayerStats::RotationSpeed)
        .Field("MinSpeed", &PlayerStats::MinSpeed)
        .Field("MaxSpeed", &PlayerStats::MaxSpeed)
        .Field("MaxSpeedLevel", &PlayerStats::MaxSpeedLevel)
        .Field("SpeedCurve", &PlayerStats::SpeedCurve)
        .Field("BallInteractRange", &PlayerStats::BallInteractRange)
        .Field("BallFocusRange", &PlayerStats::BallFocusRange)
        .Field("MinPassRange", &PlayerStats::MinPassRange)
        .Field("MaxPassRange", &PlayerStats::MaxPassRange)
        .Field("MaxPassRangeLevel", &PlayerStats::MaxPassRangeLevel)
        .Field("PassRangeCurve", &PlayerStats::PassRangeCurve)
        .Field("MinPassForce", &PlayerStats::MinPassForce)
        .Field("MaxPassForce", &PlayerStats::MaxPassForce)
        .Field("MaxPassForceLevel", &PlayerStats::MaxPassForceLevel)
        .Field("PassForceCurve", &PlayerStats::PassForceCurve)
        .Field("MinShootRange", &PlayerStats::MinShootRange)
        .Field("MaxShootRange", &PlayerStats::MaxShootRange)
        .Field("MaxShootRangeLevel", &PlayerStats::MaxShootRangeLevel)
        .Field("ShootRangeCurve", &PlayerStats::ShootRangeCurve)
        .Field("MinShootForce", &PlayerStats::MinShootForce)
        .Field("MaxShootForce", &PlayerStats::MaxShootForce)
        .Field("MaxShootForceLevel", &PlayerStats::MaxShootForceLevel)
        .Field("ShootForceCurve", &PlayerStats::ShootForceCurve);
}

void DescribeMaterial(engine::TypeBuilder<engine::Material>& t) {
    // Material has no Base entry here; GameData::PlayerData holds it by value, not through a Ref.
    t.Name("Material")
        .Field("name", &engine::Material::name)
        .Field("color", &engine::Material::color)
        .Field("shading", &engine::Material::shading)
        .Field("transparent", &engine::Material::transparent);
}

void DescribePlayerData(engine::TypeBuilder<GameData::PlayerData>& t) {
    // The nested type is registered with a dot, not with the C++ double colon. Its Color is
    // separate from the color inside Material, and GetColorByType reads only the former.
    t.Name("GameData.PlayerData")
        .Field("Type", &GameData::PlayerData::Type)
        .Field("Stats", &GameData::PlayerData::Stats)
        .Field("Material", &GameData::PlayerData::Material)
        .Field("IconSprite", &GameData::PlayerData::IconSprite)
        .Field("Color", &GameData::PlayerData::Color);
}

void DescribeCustomSpawn(engine::TypeBuilder<GameData::LevelCustomSpawn>& t) {
    t.Name("GameData.LevelCustomSpawn")
        .Field("Level", &GameData::LevelCustomSpawn::Level)
        .Field("SpawnList", &GameData::LevelCustomSpawn::SpawnList);
}

void DescribeGameData(engine::TypeBuilder<GameData>& t) {
    // The names repeat the member spelling letter for letter, CustomSpawmByLevels included; data
    // that uses another spelling would not match the registered name.
    t.Name("GameData")
        .Base<engine::Asset>()
        .Field("SpawnPrice", &GameData::SpawnPrice)
        .Field("VictoryCurrency", &GameData::VictoryCurrency)
        .Field("defaultPlayers", &GameData::defaultPlayers)
        .Field("CustomSpawmByLevels", &GameData::CustomSpawmByLevels)
        .Field("PlayersData", &GameData::PlayersData)
        .Field("OpponentStats", &GameData::OpponentStats);
}

}  // namespace

void RegisterGameConfigTypes(engine::TypeRegistry& registry) {
    // These words are the same as those of PlayerTypeName. A new kind has to be added here, in
    // that switch and in the list of ParsePlayerType.
    registry.Enum<PlayerTypes>("PlayerTypes", {{"Passer", PlayerTypes::Passer},
                                               {"Shooter", PlayerTypes::Shooter},
                                               {"Sprinter", PlayerTypes::Sprinter}});
    registry.Enum<engine::Shading>("Shading",
                                   {{"Lit", engine::Shading::Lit}, {"Unlit", engine::Shading::Unlit}});
    // The order puts each record after the described types its fields use: Material and
    // PlayerStats before PlayerData, and both nested records before GameData.
    registry.Register<PlayerStats>(DescribeStats);
    registry.Register<engine::Material>(DescribeMaterial);
    registry.Register<GameData::PlayerData>(DescribePlayerData);
    registry.Register<GameData::LevelCustomSpawn>(DescribeCustomSpawn);
    registry.Register<GameData>(DescribeGameData);
}
