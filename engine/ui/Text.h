#pragma once
// A text label: the text renderer's rich text (bold, size, colour, inline sprites) in a
// font size given in canvas units, aligned inside the rectangle, wrapped to its width.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size > 0.0f ? size : 1.0f; }
    bool GetBold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool GetWrapping() const { return m_wrapping; }
    void SetWrapping(bool wrapping) { m_wrapping = wrapping; }
    bool GetRichText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

    // Layout settings for drawing at `scale` pixels per canvas unit; wrapWidth in pixels.
    TextLayoutSettings LayoutSettings(float scale, float wrapWidth) const;
    void Draw(Overlay2D& overlay, const GraphicDrawContext& context) const override;
    // Unwrapped width; height at the current width.
    float PreferredSize(int axis) const override;

private:
    std::string m_text;
    float m_fontSize = 32.0f;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrapping = true;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
};

template <>
struct OpacityProperty<Text> : OpacityProperty<Graphic> {};

}  // namespace engine
