#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Overlay2D.h"

namespace engine {

TextLayoutSettings Text::LayoutSettings(float scale, float wrapWidth) const {
    TextLayoutSettings s;
    s.style.size = m_fontSize * scale;
    s.style.bold = m_bold;
    s.style.color = DrawColor();
    const int column = static_cast<int>(m_alignment) % 3;
    s.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    s.wrapWidth = m_wrapping ? wrapWidth : 0.0f;
    s.lineSpacing = m_lineSpacing;
    s.richText = m_richText;
    return s;
}

void Text::Draw(Overlay2D& overlay, const GraphicDrawContext& context) const {
    if (m_text.empty()) return;
    const Rect& r = context.screen;
    const TextLayoutSettings settings = LayoutSettings(context.scale, r.width);
    const TextLayout layout = LayoutText(m_text, settings);
    const int column = static_cast<int>(m_alignment) % 3, row = static_cast<int>(m_alignment) / 3;
    float x = r.x;
    // Wrapped text is aligned inside the wrap width by the layout; unwrapped text as a block.
    if (settings.wrapWidth <= 0.0f) x += (r.width - layout.size.x) * 0.5f * static_cast<float>(column);
    float top = r.y + r.height;
    if (row == 1) top -= (r.height - layout.size.y) * 0.5f;
    else if (row == 2) top = r.y + layout.size.y;
    overlay.DrawLayout(layout, Vector2(x, top), nullptr, context.alpha);
}

float Text::PreferredSize(int axis) const {
    if (axis == 0) return MeasureText(m_text, LayoutSettings(1.0f, 0.0f)).x;
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->GetRect().width : 0.0f;
    return MeasureText(m_text, LayoutSettings(1.0f, width > 0.0f ? width : 0.0f)).y;
}

}  // namespace engine
