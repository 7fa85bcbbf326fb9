/*
 * Turns board slots into the save string and back. Build drops empty slots, so positions are not
 * kept: Sprinter 2, an empty slot and Passer 1 become "Sprinter:2,Passer:1", which reads back as
 * two entries. Parse cuts the text at commas and hands each non-empty piece to ParseEntry, which
 * checks kind and level; a bad entry costs only itself, and its place stays as nullopt.
 */
#include "game/board/BoardString.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace BoardString {

std::string FormatItem(const BoardItem& item) {
    return fmt::format("{0}:{1}", PlayerTypeName(item.type), item.level);
}

std::string Build(const std::vector<std::optional<BoardItem>>& slots) {
    std::string out;
    for (const std::optional<BoardItem>& slot : slots) {
        if (!slot) continue;
        // Tests the output rather than the slot index, so empty slots at the front leave no
        // leading comma.
        if (!out.empty()) out += ',';
        out += FormatItem(*slot);
    }
    return out;
}

bool IsValidLevel(long long level, int maxLevel) {
    // A power of two shares no bit with the number below it: 4 & 3 is 0, but 6 & 5 is 4. The test
    // for 1 comes first because 0 would pass the bit test.
    return level >= 1 && level <= maxLevel && (level & (level - 1)) == 0;
}

namespace {

// The entry's fields split on ':'.
std::vector<std::string_view> Fields(std::string_view entry) {
    // The views point into the entry's text, so that must outlive them. Empty fields are kept:
    // "Passer:" gives "Passer" and "", while text without a colon gives one field.
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t colon = entry.find(':', start);
        out.push_back(
            entry.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return out;
        start = colon + 1;
    }
}

std::optional<BoardItem> ParseEntry(std::string_view entry, std::size_t index, int maxLevel) {
    const auto skip = [&](std::string_view why) {
        engine::LogWarning("MergerManager: board entry {} '{}' skipped: {}!", index, entry, why);
        return std::nullopt;
    };
    const std::vector<std::string_view> fields = Fields(entry);
    if (fields.size() < 2) return skip("no ':' between kind and level");
    const std::optional<PlayerTypes> type = ParsePlayerType(fields[0]);
    if (!type) return skip("unknown kind");
    long long level = 0;
    const std::string_view digits = fields[1];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // from_chars stops at the first character that is no digit, so "2x" is caught by the end
    // check. A number too big for long long comes back as an error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return skip("the level is no decimal integer");
    if (!IsValidLevel(level, maxLevel))
        return skip(fmt::format("the level is no power of two in 1..{}", maxLevel));
    // The cast loses nothing, as the level is already known to be at most maxLevel, an int.
    return BoardItem{*type, static_cast<int>(level)};
}

}  // namespace

std::vector<std::optional<BoardItem>> Parse(std::string_view text, int maxLevel, std::size_t maxEntries) {
    std::vector<std::optional<BoardItem>> out;
    // Without this the loop would read an empty board as one empty entry.
    if (text.empty()) return out;
    for (std::size_t start = 0, index = 0; index < maxEntries; ++index) {
        const std::size_t comma = text.find(',', start);
        const std::string_view entry =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        out.push_back(entry.empty() ? std::nullopt : ParseEntry(entry, index, maxLevel));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace BoardString
