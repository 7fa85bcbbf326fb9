#pragma once
// A text label: the text renderer's rich text (bold, size, colour, inline sprites) in a
// font face and a font size given in canvas units, aligned inside the rectangle. What does
// not fit follows the overflow mode:
//   Wrap      lines wrap at the rectangle's width; anything below it is clipped
//   Truncate  lines do not wrap: each is cut at the width with an ellipsis, and lines
//             that do not fit the height are left out
//   Overflow  no wrapping and no clipping: the text runs past the rectangle
// The layout is cached and redone only when the text or a setting changes.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextOverflow { Wrap = 0, Truncate = 1, Overflow = 2 };

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const FontFace& GetFont() const { return m_font; }
    void SetFont(const FontFace& font);
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    bool GetBold() const { return m_bold; }
    void SetBold(bool bold);
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    TextOverflow GetOverflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow);
    // Wrap, or Overflow when false.
    bool GetWrapping() const { return m_overflow == TextOverflow::Wrap; }
    void SetWrapping(bool wrapping) { SetOverflow(wrapping ? TextOverflow::Wrap : TextOverflow::Overflow); }
    bool GetRichText() const { return m_richText; }
    void SetRichText(bool rich);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);

    // Layout settings for drawing at `scale` pixels per canvas unit; wrapWidth in pixels.
    TextLayoutSettings LayoutSettings(float scale, float wrapWidth) const;
    // The layout drawn into a screen rectangle of `size` pixels at `scale` (cached).
    const TextLayout& LayoutFor(Vector2 size, float scale) const;
    void Draw(Overlay2D& overlay, const GraphicDrawContext& context) const override;
    // Unwrapped width; height at the current width.
    float PreferredSize(int axis) const override;

private:
    struct LayoutCache {
        bool valid = false;
        Vector2 size;
        float scale = 0.0f;
        Color color;
        TextLayout layout;
    };
    void Invalidate();

    std::string m_text;
    FontFace m_font;
    float m_fontSize = 32.0f;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    TextOverflow m_overflow = TextOverflow::Wrap;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
    mutable LayoutCache m_cache;
};

template <>
struct OpacityProperty<Text> : OpacityProperty<Graphic> {};

}  // namespace engine
