/*
 * Builds small configurations in memory and checks the lookups by player kind, the spawn lists by
 * level and the conversion between kinds and their names. Where several entries match, the first
 * one has to answer; where none does, the tests pin down the fallback. No asset file is loaded, so
 * changes to the shipped configuration do not affect these results.
 */
#include "game/config/GameData.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"

namespace {

using PT = PlayerTypes;

// The icon word also names the material, so one word tells which entry a lookup came from.
GameData::PlayerData Entry(PT type, PlayerStats* stats, const char* icon, engine::Color color) {
    GameData::PlayerData d;
    d.Type = type;
    d.Stats = stats;
    d.IconSprite = icon;
    d.Color = color;
    d.Material.name = icon;
    return d;
}

TEST(GameDataTest, LookupsTakeTheFirstEntryOfAKind) {
    PlayerStats passer;
    PlayerStats other;
    GameData data;
    EXPECT_TRUE(data.defaultPlayers.empty() && data.CustomSpawmByLevels.empty() && data.PlayersData.empty());
    // The second Passer differs from the first in statistics, icon, material name and colour, so a
    // lookup that ran on to it would fail.
    data.PlayersData = {Entry(PT::Shooter, &other, "shooter", {1, 0, 0, 1}),
                        Entry(PT::Passer, &passer, "passer", {0, 1, 0, 1}),
                        Entry(PT::Passer, &other, "second passer", {0, 0, 1, 1})};
    EXPECT_EQ(data.GetStatsByType(PT::Passer), &passer);
    EXPECT_EQ(*data.GetIconSpriteByType(PT::Passer), "passer");
    EXPECT_EQ(data.GetSkinByType(PT::Passer)->name, "passer");
    EXPECT_EQ(data.GetColorByType(PT::Passer), engine::Color(0, 1, 0, 1));

    // A kind without an entry gives null from the pointer lookups, while the colour, compared as a
    // value, falls back to white.
    EXPECT_EQ(data.GetStatsByType(PT::Sprinter), nullptr);
    EXPECT_EQ(data.GetSkinByType(PT::Sprinter), nullptr);
    EXPECT_EQ(data.GetIconSpriteByType(PT::Sprinter), nullptr);
    EXPECT_EQ(data.GetColorByType(PT::Sprinter), engine::Color::White());
}

TEST(GameDataTest, CustomSpawnsWrapAroundTheirList) {
    GameData data;
    data.CustomSpawmByLevels = {{2, {PT::Shooter, PT::Sprinter, PT::Passer}}, {2, {PT::Passer}}, {3, {}}};
    const std::vector<PT> expected = {PT::Shooter, PT::Sprinter, PT::Passer, PT::Shooter, PT::Sprinter};
    // Index 3 wraps to 3 % 3 = 0, the Shooter, and 4 to the Sprinter. The second record for level
    // 2 is not used.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(data.GetCustomSpawn(2, i), expected[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(data.DoesLevelHaveCustomSpawns(2));
    EXPECT_FALSE(data.DoesLevelHaveCustomSpawns(1));
    EXPECT_EQ(data.GetCustomSpawn(1, 0), PT::Passer);
    // Capturing starts here, so the one error counted below comes from the empty list.
    engine::LogCapture capture;
    EXPECT_EQ(data.GetCustomSpawn(3, 4), PT::Passer);  // empty list: a configuration error
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 1);
}

TEST(PlayerTypesTest, NamesAreTheBoardWords) {
    for (PT t : {PT::Passer, PT::Shooter, PT::Sprinter}) EXPECT_EQ(ParsePlayerType(PlayerTypeName(t)), t);
    EXPECT_EQ(PlayerTypeName(PT::Sprinter), "Sprinter");
    // The number behind a kind is fixed too, not just its name.
    EXPECT_EQ(static_cast<int>(PT::Shooter), 1);
    // Parsing respects case, and a value outside the enum gets an empty name.
    EXPECT_FALSE(ParsePlayerType("passer"));
    EXPECT_EQ(PlayerTypeName(static_cast<PT>(9)), "");
}

}  // namespace
