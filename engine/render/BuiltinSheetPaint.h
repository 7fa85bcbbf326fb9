#pragma once
// The built-in sprite sheet's pictures, painted from signed-distance shapes: coin, star,
// lock, hand, arrow, the three player kinds, the log kinds' icons (error, warning, log) and
// white/circle/rounded shapes for plain panels. The build paints it once (tools/sprite-sheet)
// and the runtime reads the pixels from the generated table, so start-up pays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

struct PaintedSheet {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top-down, straight alpha
    struct Entry {
        std::string name;
        Rect rect;  // pixels, origin top-left
    };
    std::vector<Entry> sprites;
};

PaintedSheet PaintBuiltinSheet();

}  // namespace engine
