#pragma once
// A sprite (or a plain colour without one) drawn over the rectangle, whole or filled to a
// fraction: horizontally, vertically, or radially (drawn in small cells, since the 2D pass
// draws only upright quads).
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteByName.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Sliced: the sprite's border (corners and edges) keeps its size while the middle stretches.
enum class ImageType { Simple = 0, Filled = 1, Sliced = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return m_sprite ? &*m_sprite : nullptr; }
    void SetSprite(const Sprite* sprite);
    // By name from the built-in sheet; an unknown name logs and draws a plain rectangle.
    const std::string& GetSpriteName() const { return m_spriteName; }
    void SetSpriteName(const std::string& name);
    // The same as the reflected sprite kind (data files: "sprite": "coin").
    SpriteByName GetSpriteChoice() const { return SpriteByName(m_spriteName); }
    void SetSpriteChoice(const SpriteByName& sprite) {
        SetSpriteName(sprite.GetName());
        MarkDrawChanged(this);
    }

    ImageType GetType() const { return m_type; }
    void SetType(ImageType type) {
        m_type = type;
        MarkDrawChanged(this);
    }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) {
        m_fillMethod = method;
        MarkDrawChanged(this);
    }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom, 3 left.
    int GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) {
        m_fillOrigin = origin;
        MarkDrawChanged(this);
    }
    bool GetFillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) {
        m_fillClockwise = clockwise;
        MarkDrawChanged(this);
    }
    float GetFillAmount() const { return m_fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    // Width of the sprite's unstretched border in sprite pixels (the same on every side), and
    // the canvas units one sprite pixel of it takes.
    float GetSliceBorder() const { return m_sliceBorder; }
    void SetSliceBorder(float pixels) {
        m_sliceBorder = pixels < 0.0f ? 0.0f : pixels;
        MarkDrawChanged(this);
    }
    float GetSliceScale() const { return m_sliceScale; }
    void SetSliceScale(float scale) {
        m_sliceScale = scale;
        MarkDrawChanged(this);
    }
    bool GetPreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) {
        m_preserveAspect = value;
        MarkDrawChanged(this);
    }

    void Draw(Overlay2D& overlay, const GraphicDrawContext& context) const override;
    float PreferredSize(int axis) const override;

private:
    friend struct UiTypeAccess;
    std::optional<Sprite> m_sprite;
    std::string m_spriteName;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    float m_sliceBorder = 0.0f;
    float m_sliceScale = 1.0f;
};

template <>
struct FillAmountProperty<Image> {
    static float Get(const Image& i) { return i.GetFillAmount(); }
    static void Set(Image& i, float v) { i.SetFillAmount(v); }
};
template <>
struct OpacityProperty<Image> : OpacityProperty<Graphic> {};

}  // namespace engine
