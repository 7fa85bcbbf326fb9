#pragma once
// A single-channel (coverage) atlas of rendered glyphs, packed in shelves.
// CPU only: the renderer uploads Pixels() whenever Version() changes. It starts at
// 256 x 256 and doubles up to the size given; when that is full it starts over
// (every glyph is re-rendered on next use), so a long-running game with many
// sizes never grows without bound.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

class FontLibrary;

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, y down
    float offsetX = 0.0f;                     // bitmap's left edge relative to the pen
    float offsetY = 0.0f;                     // bitmap's top edge relative to the baseline (negative = above)
};

class GlyphAtlas {
public:
    // size: the largest the atlas grows to.
    explicit GlyphAtlas(FontLibrary& fonts, int size = 1024);

    // nullptr when the glyph cannot be rendered (no font); blank glyphs have size 0.
    const AtlasGlyph* Get(char32_t codepoint, bool bold, int pixelSize, FontFamily family = FontFamily::Sans);

    int Size() const { return m_size; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    // Changes whenever pixels change (or the atlas grows); glyph records from before a
    // reset are stale.
    std::uint64_t Version() const { return m_version; }
    std::uint64_t Resets() const { return m_resets; }

private:
    void Reset();
    bool Allocate(int w, int h, int& x, int& y);
    bool Grow();

    FontLibrary& m_fonts;
    int m_maxSize;
    int m_size;
    std::vector<std::uint8_t> m_pixels;
    std::map<std::tuple<FontFamily, bool, int, char32_t>, AtlasGlyph> m_glyphs;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    std::uint64_t m_version = 1;
    std::uint64_t m_resets = 0;
};

}  // namespace engine
