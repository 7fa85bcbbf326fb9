#pragma once
// Rich-text markup: <b>, <size=N>, <color=#RRGGBB> / #RRGGBBAA (or an HTML
// colour name), <sprite name=X>, <br> and line breaks. Closing tags pop the
// innermost open tag of their kind. Anything that is not a well-formed known
// tag stays in the text as written, so malformed markup shows instead of crashing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/FontFace.h"

namespace engine {

struct TextStyle {
    bool bold = false;
    FontFamily family = FontFamily::Sans;
    float size = 24.0f;  // pixels
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8 for Text, the sprite's name for Sprite
    TextStyle style;
};

// Adjacent text of one style forms one run.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);
// The markup's visible text (tags removed, sprites dropped, breaks as '\n').
std::string StripRichText(std::string_view markup);

}  // namespace engine
