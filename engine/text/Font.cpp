/*
 * Opens the engine's fonts through SDL_ttf and answers questions about their metrics. A request is
 * clamped to a valid size and looked up by style and size; on a miss the face's file is mapped
 * into memory, and each further size of that face opens from the same mapping. Fonts, mappings and
 * glyph metrics stay cached until Clear, failures included. Open fonts read from the mappings, so
 * these must live longer than the fonts.
 */
#include "engine/text/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "engine/log/Log.h"

namespace engine {
namespace {

bool FileExists(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Looks for the regular face only; if it is there, the whole folder beside the executable is used.
// SDL's base path already ends in a separator.
std::string DefaultFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "fonts";
        SDL_free(base);
        if (FileExists(beside + "/" + ENGINE_FONT_REGULAR)) return beside;
    }
    return ENGINE_FONTS_DIR;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    Clear();
}

// The cache keys do not contain the folder, so everything from the old one must go. Resetting the
// flag lets a failure in the new folder be logged.
void FontLibrary::SetFolder(std::string folder) {
    Clear();
    m_folder = std::move(folder);
    m_reportedFailure = false;
}

std::string FontLibrary::Folder() const {
    return m_folder.empty() ? DefaultFolder() : m_folder;
}

void FontLibrary::Clear() {
    // Once SDL_ttf has shut down its fonts can no longer be closed, so the pointers are just
    // dropped. This matters for the shared library, which is destroyed at program exit.
    if (TTF_WasInit()) {
        for (auto& [key, font] : m_fonts) {
            if (font) TTF_CloseFont(font);
        }
    }
    m_fonts.clear();
    m_glyphs.clear();
    // Must come after the fonts are closed, because this unmaps the bytes they read from.
    m_files.clear();
}

FontLibrary::FontFile::~FontFile() {
    if (mapped) munmap(const_cast<unsigned char*>(data), size);
}

// A file that cannot be mapped is cached too, with null data, and is not tried again until Clear.
// The reference stays valid until then.
const FontLibrary::FontFile& FontLibrary::FileBytes(const std::string& path) {
    auto it = m_files.find(path);
    if (it != m_files.end()) return *it->second;
    auto file = std::make_unique<FontFile>();
    // Mapped, not read: FreeType touches only the tables and glyphs it needs.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* at = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            file->data = static_cast<const unsigned char*>(at);
            file->size = static_cast<std::size_t>(st.st_size);
            file->mapped = true;
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) close(fd);
    return *m_files.emplace(path, std::move(file)).first->second;
}

int FontLibrary::ClampSize(float size) {
    // Written as a negation so that NaN also ends up as 1. The upper limit is tested before
    // rounding, so huge values never reach lround; 12.5 becomes 13.
    if (!(size >= 1.0f)) return 1;
    if (size > 512.0f) return 512;
    return static_cast<int>(std::lround(size));
}

// The library owns the returned font; callers must not close it or keep it past Clear.
_TTF_Font* FontLibrary::Get(FontFamily family, bool bold, int pixelSize) {
    pixelSize = ClampSize(static_cast<float>(pixelSize));
    const auto key = std::make_tuple(family, bold, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (TTF_WasInit() || TTF_Init() == 0) {
        const char* file = family == FontFamily::Mono ? (bold ? ENGINE_FONT_MONO_BOLD : ENGINE_FONT_MONO)
                                                      : (bold ? ENGINE_FONT_BOLD : ENGINE_FONT_REGULAR);
        const std::string path = Folder() + "/" + file;
        // Each face is read once and every size opens from memory: FreeType's small seeks
        // and reads per size were most of a cold start's font work.
        const FontFile& bytes = FileBytes(path);
        if (bytes.data)
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size)), 1, pixelSize);
        // One flag serves all styles and sizes, so only the first failure is logged until
        // SetFolder.
        if (!font && !m_reportedFailure) {
            m_reportedFailure = true;
            LogError("Font {} could not be opened: {}", path, TTF_GetError());
        }
    } else if (!m_reportedFailure) {
        m_reportedFailure = true;
        LogError("The font engine could not start: {}", TTF_GetError());
    }
    // A null result is stored as well, which stops a missing font from being reopened on each
    // call.
    m_fonts[key] = font;
    return font;
}

bool FontLibrary::Available() {
    return Get(false, 16) != nullptr;
}

GlyphMetrics FontLibrary::Glyph(FontFamily family, bool bold, int pixelSize, char32_t codepoint) {
    pixelSize = ClampSize(static_cast<float>(pixelSize));
    const auto key = std::make_tuple(family, bold, pixelSize, codepoint);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    GlyphMetrics m;
    TTF_Font* font = Get(family, bold, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphIsProvided32(font, codepoint) &&
        TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        m.advance = static_cast<float>(advance);
        m.present = true;
    } else {
        // Estimated widths keep layout working without the glyph: at 20 pixels a space advances 6
        // and anything else 11. `present` stays false.
        m.advance = codepoint == U' ' ? pixelSize * 0.3f : pixelSize * 0.55f;
    }
    m_glyphs[key] = m;
    return m;
}

float FontLibrary::Ascent(FontFamily family, bool bold, int pixelSize) {
    if (TTF_Font* font = Get(family, bold, pixelSize)) return static_cast<float>(TTF_FontAscent(font));
    // Without a font, a size of 20 gives an ascent of 16 and, below, a line height of 24.
    return ClampSize(static_cast<float>(pixelSize)) * 0.8f;
}

float FontLibrary::LineHeight(FontFamily family, bool bold, int pixelSize) {
    if (TTF_Font* font = Get(family, bold, pixelSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return ClampSize(static_cast<float>(pixelSize)) * 1.2f;
}

}  // namespace engine
