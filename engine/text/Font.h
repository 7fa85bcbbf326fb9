#pragma once
// The fonts of the runtime: DejaVu Sans and Sans Mono, regular and bold, opened by
// SDL_ttf at the pixel sizes asked for. Works without a window (TTF needs no video).
//
// Folder lookup: SetFolder() when called, else "fonts" beside the executable,
// else the build's fonts folder.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/text/FontFace.h"

struct _TTF_Font;

namespace engine {

struct GlyphMetrics {
    float advance = 0.0f;
    bool present = false;  // the font has this glyph
};

class FontLibrary {
public:
    static FontLibrary& Shared();

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void SetFolder(std::string folder);
    std::string Folder() const;
    // Closes every open font (after a folder change, or before SDL_ttf shuts down).
    void Clear();

    // The font for this style and pixel size; nullptr (logged once) when it
    // cannot be opened. Sizes are rounded and limited to 1..512.
    _TTF_Font* Get(FontFamily family, bool bold, int pixelSize);
    _TTF_Font* Get(bool bold, int pixelSize) { return Get(FontFamily::Sans, bold, pixelSize); }
    bool Available();

    // Metrics in pixels; sensible estimates when no font can be opened.
    GlyphMetrics Glyph(FontFamily family, bool bold, int pixelSize, char32_t codepoint);
    float Ascent(FontFamily family, bool bold, int pixelSize);
    float LineHeight(FontFamily family, bool bold, int pixelSize);
    GlyphMetrics Glyph(bool bold, int pixelSize, char32_t codepoint) {
        return Glyph(FontFamily::Sans, bold, pixelSize, codepoint);
    }
    float Ascent(bool bold, int pixelSize) { return Ascent(FontFamily::Sans, bold, pixelSize); }
    float LineHeight(bool bold, int pixelSize) { return LineHeight(FontFamily::Sans, bold, pixelSize); }

    static int ClampSize(float size);

private:
    // A font file mapped into memory once (no data when it cannot be opened).
    struct FontFile {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        bool mapped = false;
        FontFile() = default;
        FontFile(const FontFile&) = delete;
        FontFile& operator=(const FontFile&) = delete;
        ~FontFile();
    };
    const FontFile& FileBytes(const std::string& path);

    std::string m_folder;
    std::map<std::string, std::unique_ptr<FontFile>> m_files;
    std::map<std::tuple<FontFamily, bool, int>, _TTF_Font*> m_fonts;
    std::map<std::tuple<FontFamily, bool, int, char32_t>, GlyphMetrics> m_glyphs;
    bool m_reportedFailure = false;
};

}  // namespace engine
