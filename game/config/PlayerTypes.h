#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The three kinds of the user's players. The member names are also the words of
// the board save string.
enum class PlayerTypes : std::int32_t { Passer = 0, Shooter = 1, Sprinter = 2 };

// "Passer", "Shooter", "Sprinter"; "" for a value outside the members.
std::string_view PlayerTypeName(PlayerTypes type);
// The member with exactly that name.
std::optional<PlayerTypes> ParsePlayerType(std::string_view name);
