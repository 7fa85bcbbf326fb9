// The board save string: whatever the save file holds, reading never fails, every item read
// has a level the board can hold, and what the board writes back reads the same again.
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/board/BoardString.h"
#include "game/match/Ally.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // The fixture levels hold 9 slots; a board never reads more entries than it has slots.
    const auto items = BoardString::Parse(text, Ally::MaxLevel, 9);
    if (items.size() > 9) fuzz::Finding("more entries read than asked for");
    std::vector<std::optional<BoardItem>> kept;
    for (const auto& item : items) {
        if (!item) continue;
        if (!BoardString::IsValidLevel(item->level, Ally::MaxLevel))
            fuzz::Finding("a level the board cannot hold");
        kept.push_back(item);
    }
    const std::string written = BoardString::Build(items);
    if (BoardString::Parse(written, Ally::MaxLevel, 9) != kept)
        fuzz::Finding("a written board reads differently");
    return 0;
}
