/*
 * Renders glyphs on demand, trims them to their visible pixels and packs their alpha into one
 * square image. Get serves known glyphs from a map; a new one is rendered, given a place on the
 * current shelf, and copied in. When there is no room the atlas grows, and at its largest size it
 * is emptied and filled again. Pointers returned by Get stay valid until such a reset.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/text/Font.h"

namespace engine {

namespace {
constexpr int Padding = 1;
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size)
    : m_fonts(fonts),
      m_maxSize(std::max(64, size)),
      m_size(std::min(m_maxSize, 256)),
      m_pixels(static_cast<std::size_t>(m_size) * m_size, 0) {
    // A solid white texel at (0,0) lets untextured quads share the atlas.
    m_pixels[0] = 255;
    // Starts the first shelf past the white texel, with one empty column between.
    m_shelfX = 2;
}

// With a limit of 600 the size goes 256, 512, 600. Rows are copied one by one because the row
// length changes; the shelf position carries on in the larger image.
bool GlyphAtlas::Grow() {
    if (m_size >= m_maxSize) return false;
    const int size = std::min(m_size * 2, m_maxSize);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < m_size; ++y)
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_size, m_size,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * size);
    m_pixels.swap(pixels);
    m_size = size;
    // Glyphs keep their place (quads address them in texels): only the pixels change.
    ++m_version;
    return true;
}

void GlyphAtlas::Reset() {
    std::fill(m_pixels.begin(), m_pixels.end(), std::uint8_t{0});
    m_pixels[0] = 255;
    // Invalidates the pointers Get has handed out; callers can notice through the reset count.
    m_glyphs.clear();
    m_shelfX = 2;
    m_shelfY = 0;
    m_shelfHeight = 0;
    ++m_version;
    ++m_resets;
}

// Places glyphs left to right. From (2,0), a 10 x 12 glyph moves the next x to 13 and makes the
// shelf 13 high, so the following shelf starts at y 13. `x` and `y` are set only on success.
bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    if (w + Padding > m_size || h + Padding > m_size) return false;
    if (m_shelfX + w + Padding > m_size) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h + Padding > m_size) return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + Padding;
    m_shelfHeight = std::max(m_shelfHeight, h + Padding);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(char32_t codepoint, bool bold, int pixelSize, FontFamily family) {
    pixelSize = FontLibrary::ClampSize(static_cast<float>(pixelSize));
    const auto key = std::make_tuple(family, bold, pixelSize, codepoint);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;

    TTF_Font* font = m_fonts.Get(family, bold, pixelSize);
    // Not cached, unlike blank glyphs, so a font that becomes available later is picked up.
    if (!font) return nullptr;
    AtlasGlyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return &(m_glyphs[key] = glyph);
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return &(m_glyphs[key] = glyph);
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any platform.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return &(m_glyphs[key] = glyph);

    // Trim the empty border SDL_ttf leaves around the glyph.
    const auto alphaAt = [&](int px, int py) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + py * surface->pitch;
        return row[px * 4 + 3];
    };
    // The bounds start inverted, so a surface with no visible pixel leaves `right` below `left`.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int py = 0; py < surface->h; ++py) {
        for (int px = 0; px < surface->w; ++px) {
            if (alphaAt(px, py) == 0) continue;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
    }
    if (right < left) {  // blank (space)
        SDL_FreeSurface(surface);
        return &(m_glyphs[key] = glyph);
    }
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    int ax = 0, ay = 0;
    bool placed = Allocate(w, h, ax, ay);
    while (!placed && Grow()) placed = Allocate(w, h, ax, ay);
    if (!placed) {
        Reset();
        // A glyph too large even for the emptied atlas is stored with size 0.
        if (!Allocate(w, h, ax, ay)) {
            SDL_FreeSurface(surface);
            return &(m_glyphs[key] = glyph);
        }
    }
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            // Uses the size after any growth, so the copy has to follow the allocation.
            m_pixels[static_cast<std::size_t>(ay + py) * m_size + (ax + px)] = alphaAt(left + px, top + py);
        }
    }
    SDL_FreeSurface(surface);
    glyph.x = ax;
    glyph.y = ay;
    glyph.width = w;
    glyph.height = h;
    // The rendered surface's top row is the font's ascent line; its left edge the pen.
    glyph.offsetX = static_cast<float>(left);
    // With an ascent of 19 and the first visible row at 5, the offset is -14: 14 pixels above the
    // baseline.
    glyph.offsetY = static_cast<float>(top - TTF_FontAscent(font));
    ++m_version;
    return &(m_glyphs[key] = glyph);
}

}  // namespace engine
