/*
 * Turns a string into positioned glyphs and sprites in stages that share one item array. Flatten
 * makes measured items from the styled runs, BreakLines describes lines as index ranges over them,
 * and Truncate, when asked for, rebuilds both arrays together. LayoutText then measures each line,
 * drops those below the height limit, and walks the rest to assign positions. The order matters:
 * line ranges are valid only for the item array they were made with, and alignment needs the final
 * line widths.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// One unit of layout before lines are known.
struct Item {
    enum class Kind { Glyph, Sprite, Break } kind = Kind::Glyph;
    char32_t codepoint = 0;
    std::string sprite;
    TextStyle style;
    int pixelSize = 0;
    float advance = 0.0f;
    float ascent = 0.0f;
    float lineHeight = 0.0f;
    bool IsSpace() const { return kind == Kind::Glyph && (codepoint == U' ' || codepoint == U'\t'); }
};

// Measures every item once with the font of its own run, so the later stages mostly work with
// stored numbers. Only an inserted ellipsis needs further glyph lookups.
std::vector<Item> Flatten(std::string_view text, const TextLayoutSettings& settings, FontLibrary& fonts) {
    std::vector<TextRun> runs;
    if (settings.richText) {
        // Size tags are written in the label's own units, like its font size.
        TextStyle base = settings.style;
        const float scale = settings.sizeScale > 0.0f ? settings.sizeScale : 1.0f;
        // The base is divided by the scale before parsing and every run is multiplied by it
        // afterwards. With scale 2 and a style size of 48, the parser sees 24; untagged text
        // returns to 48 and a tag of size 30 becomes 60.
        base.size /= scale;
        runs = ParseRichText(text, base);
        if (scale != 1.0f)
            for (TextRun& run : runs) run.style.size *= scale;
    } else {
        // Plain text still honours line breaks.
        std::size_t start = 0;
        // The comparison includes the end so that text ending in a newline makes one last pass
        // with an empty run. Such a run produces no items; the break before it is what creates the
        // extra line.
        while (start <= text.size()) {
            const std::size_t nl = text.find('\n', start);
            TextRun run;
            run.style = settings.style;
            run.text = std::string(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
            runs.push_back(run);
            if (nl == std::string_view::npos) break;
            TextRun br;
            br.kind = TextRun::Kind::LineBreak;
            br.style = settings.style;
            runs.push_back(br);
            start = nl + 1;
        }
    }

    std::vector<Item> items;
    for (const TextRun& run : runs) {
        const int px = FontLibrary::ClampSize(run.style.size);
        const float ascent = fonts.Ascent(run.style.family, run.style.bold, px);
        const float lineHeight = fonts.LineHeight(run.style.family, run.style.bold, px);
        Item base;
        base.style = run.style;
        base.pixelSize = px;
        base.ascent = ascent;
        base.lineHeight = lineHeight;
        switch (run.kind) {
            case TextRun::Kind::LineBreak: {
                Item item = base;
                item.kind = Item::Kind::Break;
                items.push_back(item);
                break;
            }
            case TextRun::Kind::Sprite: {
                Item item = base;
                item.kind = Item::Kind::Sprite;
                item.sprite = run.text;
                // Sprites occupy a square as wide as the font's pixel size.
                item.advance = static_cast<float>(px);
                items.push_back(item);
                break;
            }
            case TextRun::Kind::Text: {
                std::size_t i = 0;
                while (i < run.text.size()) {
                    Item item = base;
                    // DecodeUtf8 moves i forward by at least one byte, which guarantees that this
                    // loop ends.
                    item.codepoint = DecodeUtf8(run.text, i);
                    if (item.codepoint == U'\t') item.codepoint = U' ';
                    item.advance = fonts.Glyph(run.style.family, run.style.bold, px, item.codepoint).advance;
                    items.push_back(item);
                }
                break;
            }
        }
    }
    return items;
}

// A half-open range of items. A break item belongs to no line, as the next range begins after it.
// The measurements stay zero until LayoutText fills them in.
struct Line {
    std::size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

// Width of items, ignoring trailing spaces (they never push a line wider).
float VisibleWidth(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    while (end > begin && items[end - 1].IsSpace()) --end;
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) w += items[i].advance;
    return w;
}

// Greedy wrapping. With advances of 10 and a width of 50, "ab cdef" overflows at 'e' (50 + 10);
// the line ends after the space, as items 0 to 2, and "cd" moves down with the pen restarting at
// 20.
std::vector<Line> BreakLines(const std::vector<Item>& items, float wrapWidth) {
    std::vector<Line> lines;
    Line line;
    float pen = 0.0f;
    std::size_t lastBreak = 0;  // index after the last space in the line; 0 = none
    bool hasBreak = false;
    auto finish = [&](std::size_t end) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        line.begin = end;
        pen = 0.0f;
        hasBreak = false;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.kind == Item::Kind::Break) {
            // The break item's own index ends the line, and begin is then moved past it so it is
            // never measured or drawn.
            finish(i);
            line.begin = i + 1;
            continue;
        }
        // Spaces never trigger a wrap; they hang past the edge, and VisibleWidth leaves them out
        // if they end the line. Requiring i to be beyond the start puts at least one item on a
        // line, so an oversized item cannot cause endless empty lines.
        if (wrapWidth > 0.0f && !item.IsSpace() && pen + item.advance > wrapWidth && i > line.begin) {
            if (hasBreak && lastBreak > line.begin) {
                finish(lastBreak);
                // Re-measure the carried-over word.
                for (std::size_t k = line.begin; k < i; ++k) pen += items[k].advance;
            } else {
                finish(i);  // a word wider than the line breaks where it overflows
            }
        }
        pen += item.advance;
        if (item.IsSpace()) {
            hasBreak = true;
            lastBreak = i + 1;
        }
    }
    // Runs even with no items left, so empty text gives one empty line and a trailing break gives
    // an empty last line.
    finish(items.size());
    return lines;
}

// Cuts lines wider than `width` so that they end in an ellipsis within it.
void Truncate(std::vector<Item>& items, std::vector<Line>& lines, float width, FontLibrary& fonts) {
    std::vector<Item> out;
    std::vector<Line> cut;
    out.reserve(items.size());
    for (const Line& line : lines) {
        Line l;
        l.begin = out.size();
        const float full = VisibleWidth(items, line.begin, line.end);
        if (full <= width) {
            out.insert(out.end(), items.begin() + static_cast<std::ptrdiff_t>(line.begin),
                       items.begin() + static_cast<std::ptrdiff_t>(line.end));
        } else {
            // Being wider than a positive width means the line has at least one item, so this
            // access is in range.
            const Item& first = items[line.begin];
            Item ellipsis = first;
            ellipsis.kind = Item::Kind::Glyph;
            ellipsis.codepoint = U'\u2026';
            float pen = 0.0f;
            std::size_t i = line.begin;
            for (; i < line.end; ++i) {
                Item probe = items[i];
                probe.kind = Item::Kind::Glyph;
                probe.codepoint = U'\u2026';
                probe.advance =
                    fonts.Glyph(probe.style.family, probe.style.bold, probe.pixelSize, U'\u2026').advance;
                // An item stays only if an ellipsis in its own style still fits behind it. With
                // advances of 10 for both and a width of 50, four glyphs are kept and the ellipsis
                // ends at exactly 50.
                if (pen + items[i].advance + probe.advance > width) break;
                pen += items[i].advance;
                ellipsis = probe;
            }
            // With nothing kept, the ellipsis is still a copy of the first item and carries that
            // item's advance, so its own is looked up here.
            if (i == line.begin)
                ellipsis.advance =
                    fonts.Glyph(ellipsis.style.family, ellipsis.style.bold, ellipsis.pixelSize, U'\u2026')
                        .advance;
            out.insert(out.end(), items.begin() + static_cast<std::ptrdiff_t>(line.begin),
                       items.begin() + static_cast<std::ptrdiff_t>(i));
            // Spaces before the cut would leave a gap before the ellipsis.
            while (out.size() > l.begin && out.back().IsSpace()) out.pop_back();
            out.push_back(ellipsis);
        }
        l.end = out.size();
        cut.push_back(l);
    }
    items.swap(out);
    lines.swap(cut);
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings, FontLibrary& fonts) {
    std::vector<Item> items = Flatten(text, settings, fonts);
    std::vector<Line> lines = BreakLines(items, settings.wrapWidth);
    if (settings.truncateWidth > 0.0f) Truncate(items, lines, settings.truncateWidth, fonts);

    const int basePx = FontLibrary::ClampSize(settings.style.size);
    const float baseAscent = fonts.Ascent(settings.style.family, settings.style.bold, basePx);
    const float baseHeight = fonts.LineHeight(settings.style.family, settings.style.bold, basePx);

    TextLayout layout;
    float maxWidth = 0.0f;
    for (Line& line : lines) {
        line.width = VisibleWidth(items, line.begin, line.end);
        line.ascent = 0.0f;
        line.height = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Ascent and height are maximised separately, so mixed sizes share one baseline set by
            // the tallest ascent.
            line.ascent = std::max(line.ascent, items[i].ascent);
            line.height = std::max(line.height, items[i].lineHeight);
        }
        // An empty line keeps the height of the style it was broken in.
        if (line.height == 0.0f) {
            // An empty last line can end at items.size(), one past the array, so the index is held
            // to the last item. Without any items the label's own style supplies the metrics.
            const std::size_t at = std::min(line.end, items.size() - (items.empty() ? 0 : 1));
            line.ascent = items.empty() ? baseAscent : items[at].ascent;
            line.height = items.empty() ? baseHeight : items[at].lineHeight;
        }
        maxWidth = std::max(maxWidth, line.width);
    }

    if (settings.maxHeight > 0.0f) {
        // Keep the lines that end inside the height (always the first).
        float bottom = 0.0f;
        std::size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            // Spacing is added only between lines, matching the total height computed below. For
            // heights of 20 and a spacing of 1.5 the bottoms are 20, 50 and 80, so a limit of 60
            // keeps two lines.
            bottom += keep > 0 ? lines[keep - 1].height * (settings.lineSpacing - 1.0f) + lines[keep].height
                               : lines[keep].height;
            if (keep > 0 && bottom > settings.maxHeight + 0.5f) break;
        }
        lines.resize(keep);
        // A dropped line may have been the widest, so the maximum is taken again.
        maxWidth = 0.0f;
        for (const Line& line : lines) maxWidth = std::max(maxWidth, line.width);
    }

    // Lines are aligned within the wrap width, else the truncation width, else the widest line. In
    // a box of 200, a line of 80 starts at 60 when centred and at 120 when right-aligned.
    const float boxWidth = settings.wrapWidth > 0.0f       ? settings.wrapWidth
                           : settings.truncateWidth > 0.0f ? settings.truncateWidth
                                                           : maxWidth;
    float top = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0.0f;
        if (settings.alignment == TextAlignment::Center)
            x = (boxWidth - line.width) * 0.5f;
        else if (settings.alignment == TextAlignment::Right)
            x = boxWidth - line.width;
        const float baseline = top + line.ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (item.kind == Item::Kind::Glyph) {
                // Spaces produce no glyph, but x still moves on by their advance below.
                if (!item.IsSpace()) {
                    layout.glyphs.push_back(LaidOutGlyph{item.codepoint, item.style.bold, item.style.family,
                                                         item.pixelSize, item.style.color,
                                                         Vector2(x, baseline), item.advance});
                }
            } else if (item.kind == Item::Kind::Sprite) {
                const float s = item.advance;
                // Sits on the baseline like a capital letter, slightly below for balance.
                const float y = baseline - item.ascent * 0.85f;
                Color tint = Color::White();
                // Sprites keep their own colours and take only the text's alpha, so they fade
                // along with it.
                tint.a = item.style.color.a;
                layout.sprites.push_back(LaidOutSprite{item.sprite, Rect(x, y, s, s), tint});
            }
            x += item.advance;
        }
        layout.lineWidths.push_back(line.width);
        top += l + 1 < lines.size() ? line.height * settings.lineSpacing : line.height;
    }
    // Reports the widest line rather than the alignment box, so aligned glyphs can lie beyond
    // size.x when the box is wider.
    layout.size = Vector2(maxWidth, top);
    return layout;
}

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings) {
    return LayoutText(text, settings, FontLibrary::Shared());
}

// Performs a complete layout with the shared fonts and keeps only the size, so it costs as much as
// LayoutText.
Vector2 MeasureText(std::string_view text, const TextLayoutSettings& settings) {
    return LayoutText(text, settings).size;
}

}  // namespace engine
