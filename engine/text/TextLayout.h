#pragma once
// Lays rich text out into positioned glyphs and sprites: styles from the
// markup, line breaks, word wrapping to a width, left/centre/right alignment,
// and the measured size for layout. Headless: metrics come from the fonts
// without any window or GPU.
//
// Layout space: origin at the top-left of the text block, x right, y down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/RichText.h"

namespace engine {

class FontLibrary;

enum class TextAlignment { Left, Center, Right };

struct TextLayoutSettings {
    TextStyle style;  // before any tag
    TextAlignment alignment = TextAlignment::Left;
    float wrapWidth = 0.0f;  // <= 0: no wrapping
    // Truncation (both <= 0: none): lines wider than truncateWidth end in an ellipsis at
    // that width; lines that would end below maxHeight are left out (the first stays).
    float truncateWidth = 0.0f;
    float maxHeight = 0.0f;
    float lineSpacing = 1.0f;  // factor on the line height
    bool richText = true;      // false: tags are plain text
    // The scale style.size already carries (a canvas's): <size=N> tags are multiplied by it.
    float sizeScale = 1.0f;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct LaidOutGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    FontFamily family = FontFamily::Sans;
    int pixelSize = 0;
    Color color;
    Vector2 pen;  // pen position on the baseline
    float advance = 0.0f;
};

struct LaidOutSprite {
    std::string name;
    Rect rect;  // layout space, y down
    Color tint;
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<LaidOutSprite> sprites;
    std::vector<float> lineWidths;
    Vector2 size;  // width of the widest line (or the wrap width's use), total height
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings, FontLibrary& fonts);
TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings);
Vector2 MeasureText(std::string_view text, const TextLayoutSettings& settings);

}  // namespace engine
