#pragma once
// The board save string: one "{0}:{1}" item (kind name, level) per occupied slot in slot
// order, joined by "," ("" for an empty board), e.g. "Sprinter:2,Passer:1,Passer:1".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/PlayerTypes.h"

struct BoardItem {
    PlayerTypes type = PlayerTypes::Passer;
    int level = 1;
    bool operator==(const BoardItem&) const = default;
};

namespace BoardString {

std::string FormatItem(const BoardItem& item);
// The items of the occupied slots (empty ones are nullopt) joined by commas.
std::string Build(const std::vector<std::optional<BoardItem>>& slots);
// One result per comma-separated entry, in order, for at most maxEntries entries (the rest
// are left unread). An empty entry gives nullopt; so does one that does not parse or whose
// level is no power of two in 1..maxLevel, with one log line.
std::vector<std::optional<BoardItem>> Parse(std::string_view text, int maxLevel, std::size_t maxEntries);
// 1, 2, 4, ... up to maxLevel.
bool IsValidLevel(long long level, int maxLevel);

}  // namespace BoardString
