/*
 * Setters store a value and call Invalidate, which drops the cached layout and signals either a
 * layout change or a mere redraw. Draw fetches the layout through LayoutFor, places it in the
 * screen rectangle by the anchor and clips it unless the mode is Overflow. PreferredSize measures
 * with the same settings at scale 1 and leaves the cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UiNodes.h"

namespace engine {

void Text::Invalidate() {
    m_cache.valid = false;
    // The preferred size is read by a fitter on this object or a layout group on the parent;
    // without either, a new text changes the picture only.
    const SceneObject* object = GetSceneObject();
    const SceneObject* parent = object ? object->GetParentObject() : nullptr;
    if (!object || !UiNodeOf(*object).fitters.empty() || (parent && !UiNodeOf(*parent).layoutGroups.empty()))
        ChangeEpoch::Changed();
    else
        MarkDrawChanged(this);
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Invalidate();
}

void Text::SetFont(const FontFace& font) {
    m_font = font;
    Invalidate();
}

void Text::SetFontSize(float size) {
    // Zero, negative and NaN sizes all become 1.
    m_fontSize = size > 0.0f ? size : 1.0f;
    Invalidate();
}

void Text::SetBold(bool bold) {
    m_bold = bold;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    Invalidate();
}

void Text::SetOverflow(TextOverflow overflow) {
    m_overflow = overflow;
    Invalidate();
}

void Text::SetRichText(bool rich) {
    m_richText = rich;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Invalidate();
}

TextLayoutSettings Text::LayoutSettings(float scale, float wrapWidth) const {
    TextLayoutSettings s;
    // Canvas units become pixels here: size 32 at scale 1.5 is laid out at 48.
    s.style.size = m_fontSize * scale;
    s.sizeScale = scale;
    s.style.bold = m_bold || m_font.ForcesBold();
    s.style.family = m_font.Family();
    s.style.color = DrawColor();
    // Anchors are numbered row by row, three to a row, so the remainder is the column and the
    // quotient the row: MiddleRight is 5, column 2, row 1. Reordering the enum would break this.
    const int column = static_cast<int>(m_alignment) % 3;
    s.alignment = column == 0   ? TextAlignment::Left
                  : column == 1 ? TextAlignment::Center
                                : TextAlignment::Right;
    s.wrapWidth = m_overflow == TextOverflow::Wrap ? wrapWidth : 0.0f;
    s.lineSpacing = m_lineSpacing;
    s.richText = m_richText;
    return s;
}

// The reference points into a cache of one entry, so a later call with another size, scale or
// colour overwrites it.
const TextLayout& Text::LayoutFor(Vector2 size, float scale) const {
    const Color color = DrawColor();
    LayoutCache& c = m_cache;
    // The colour is compared here because it comes from DrawColor, not from a setter of this class
    // that would invalidate the cache.
    if (c.valid && c.size == size && c.scale == scale && c.color == color) return c.layout;
    TextLayoutSettings settings = LayoutSettings(scale, size.x);
    if (m_overflow == TextOverflow::Truncate) {
        settings.truncateWidth = size.x > 0.0f ? size.x : 0.0f;
        settings.maxHeight = size.y > 0.0f ? size.y : 0.0f;
    }
    c.layout = LayoutText(m_text, settings);
    c.size = size;
    c.scale = scale;
    c.color = color;
    c.valid = true;
    return c.layout;
}

void Text::Draw(Overlay2D& overlay, const GraphicDrawContext& context) const {
    if (m_text.empty()) return;
    const Rect& r = context.screen;
    const TextLayout& layout = LayoutFor(r.Size(), context.scale);
    const int column = static_cast<int>(m_alignment) % 3, row = static_cast<int>(m_alignment) / 3;
    // For overflowing text, a 140 pixel block centred in a 100 pixel rectangle shifts by -20 and
    // spills equally on both sides.
    float x = r.x;
    // Wrapped and truncated text is aligned inside the width by the layout; overflowing
    // text as a block.
    if (m_overflow == TextOverflow::Overflow)
        x += (r.width - layout.size.x) * 0.5f * static_cast<float>(column);
    // Y grows upward, so the top edge is y plus height. With y 100, height 100 and text 40 high,
    // the top is 200, 170 or 140 for the three rows.
    float top = r.y + r.height;
    if (row == 1)
        top -= (r.height - layout.size.y) * 0.5f;
    else if (row == 2)
        top = r.y + layout.size.y;
    const bool clip = m_overflow != TextOverflow::Overflow;
    if (clip) overlay.PushClip(r);
    overlay.DrawLayout(layout, Vector2(x, top), nullptr, context.alpha);
    if (clip) overlay.PopClip();
}

float Text::PreferredSize(int axis) const {
    if (axis == 0) return MeasureText(m_text, LayoutSettings(1.0f, 0.0f)).x;
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->GetRect().width : 0.0f;
    // In Wrap mode the height depends on the rectangle's present width, so the width must be
    // settled first.
    return MeasureText(m_text, LayoutSettings(1.0f, width > 0.0f ? width : 0.0f)).y;
}

}  // namespace engine
