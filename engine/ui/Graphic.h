#pragma once
// Something drawn on a canvas: a colour, a raycast-target flag (whether the pointer can hit
// it, whatever its alpha) and a tint that selectables' colour transitions lay over it.
// The plain Graphic draws its rectangle in its colour.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Overlay2D;

struct GraphicDrawContext {
    Rect screen;         // the rectangle on the screen in pixels
    float alpha = 1.0f;  // group opacity
    float scale = 1.0f;  // canvas units to pixels
};

class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) {
        if (color == m_color) return;
        m_color = color;
        MarkDrawChanged(this);
    }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    Color GetTint() const { return m_tint; }
    void SetTint(Color tint) {
        if (tint == m_tint) return;
        m_tint = tint;
        MarkDrawChanged(this);
    }
    // Colour and tint together, before group opacity.
    Color DrawColor() const { return m_color * m_tint; }

    // A graphic whose picture changes on its own (not through a setter) calls
    // MarkDrawChanged(), since frames where nothing changed reuse the last drawing.
    virtual void Draw(Overlay2D& overlay, const GraphicDrawContext& context) const;
    // Enabling and disabling (destruction included) changes what is drawn and hit.
    void OnEnable() override { ChangeEpoch::Changed(); }
    void OnDisable() override { ChangeEpoch::Changed(); }

    // Size this graphic asks of layout along an axis (0 x, 1 y), in canvas units; < 0 none.
    virtual float PreferredSize(int axis) const {
        (void)axis;
        return -1.0f;
    }

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
};

template <>
struct OpacityProperty<Graphic> {
    static float Get(const Graphic& g) { return g.GetColor().a; }
    static void Set(Graphic& g, float v) {
        Color c = g.GetColor();
        c.a = v;
        g.SetColor(c);
    }
};

}  // namespace engine
