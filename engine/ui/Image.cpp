/*
 * Draws a sprite, or a plain rectangle without one, by cutting the screen and texture rectangles
 * into matching upright quads. Draw first fits the aspect ratio, then takes the sliced, whole or
 * filled path, and each path draws through the same quad helper. The setters keep the sprite and
 * its name in step and report changes, so that an old drawing is not reused.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"

namespace engine {

void Image::SetSprite(const Sprite* sprite) {
    ChangeEpoch::Changed();  // the preferred size follows the sprite
    if (sprite) {
        m_sprite = *sprite;
        m_spriteName = sprite->name;
    } else {
        m_sprite.reset();
        m_spriteName.clear();
    }
}

void Image::SetSpriteName(const std::string& name) {
    if (name.empty()) {
        SetSprite(nullptr);
        return;
    }
    const Sprite* sprite = BuiltinSprites().Find(name);
    SetSprite(sprite);
    // An unknown name is kept (data round-trips) and draws as a plain rectangle.
    if (!sprite) {
        LogWarning("Image \"{}\": no sprite named \"{}\".", GetName(), name);
        // Must follow SetSprite, which clears the name when given null.
        m_spriteName = name;
    }
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    // Compared after clamping, so setting 1.5 on a full image changes nothing and causes no
    // redraw.
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    MarkDrawChanged(this);
}

float Image::PreferredSize(int axis) const {
    // Sprite pixels are taken as canvas units: a 64 by 32 sprite asks for 64 on axis 0 and 32 on
    // axis 1.
    if (!m_sprite) return -1.0f;
    return axis == 0 ? m_sprite->rect.width : m_sprite->rect.height;
}

namespace {

// Angle of a point around the centre, measured from the fill origin in the fill direction,
// as a fraction of a turn.
float RadialFraction(Vector2 p, int origin, bool clockwise) {
    float angle = std::atan2(p.x, p.y);  // 0 at the top, growing clockwise
    angle -= static_cast<float>(origin % 4) * (Mathf::PI * 0.5f);
    if (!clockwise) angle = -angle;
    float turn = angle / (2.0f * Mathf::PI);
    // Wraps negative turns into one whole turn. With origin 1 and clockwise fill, a point straight
    // up gives -0.25, which becomes 0.75.
    turn -= std::floor(turn);
    return turn;
}

}  // namespace

void Image::Draw(Overlay2D& overlay, const GraphicDrawContext& context) const {
    Color color = DrawColor();
    color.a *= context.alpha;
    Rect screen = context.screen;
    Rect uv = m_sprite ? m_sprite->UvRect() : Rect(0, 0, 1, 1);
    if (m_preserveAspect && m_sprite && m_sprite->rect.height > 0.0f && screen.height > 0.0f) {
        const float aspect = m_sprite->rect.width / m_sprite->rect.height;
        // A square sprite in a 200 by 100 rectangle compares 2 with 1, so the width becomes 100
        // and x moves in by 50. A rectangle that is too tall loses height in the same way.
        if (screen.width / screen.height > aspect) {
            const float w = screen.height * aspect;
            screen.x += (screen.width - w) * 0.5f;
            screen.width = w;
        } else {
            const float h = screen.width / aspect;
            screen.y += (screen.height - h) * 0.5f;
            screen.height = h;
        }
    }
    const auto quad = [&](Rect s, Rect u) {
        if (m_sprite)
            overlay.DrawImage(s, m_sprite->texture, u, color);
        else
            overlay.DrawRect(s, color);
    };
    // Without a sprite, border or texture, a sliced image falls through and is drawn whole.
    if (m_type == ImageType::Sliced && m_sprite && m_sliceBorder > 0.0f && m_sprite->texture) {
        // Three columns and rows: fixed-size border cells around a stretched middle.
        const float border = std::min(
            {m_sliceBorder * m_sliceScale * context.scale, screen.width * 0.5f, screen.height * 0.5f});
        // The texture border keeps its full size even when the screen border was capped at half a
        // side, so corners shrink instead of being cropped. A border of 8 in a texture 64 wide
        // gives 0.125.
        const float bu = m_sliceBorder / static_cast<float>(m_sprite->texture->Width());
        const float bv = m_sliceBorder / static_cast<float>(m_sprite->texture->Height());
        const float xs[4] = {screen.x, screen.x + border, screen.x + screen.width - border,
                             screen.x + screen.width};
        const float ys[4] = {screen.y, screen.y + border, screen.y + screen.height - border,
                             screen.y + screen.height};
        const float us[4] = {uv.x, uv.x + bu, uv.x + uv.width - bu, uv.x + uv.width};
        // Texture rows run top-down: the bottom screen row takes the bottom texture row.
        const float vs[4] = {uv.y + uv.height, uv.y + uv.height - bv, uv.y + bv, uv.y};
        // Row 0 is the bottom one. Since vs falls as iy grows, vs[iy + 1] is the start of the
        // row's texture range and the difference is its positive height.
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                quad(Rect::MinMaxRect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]),
                     Rect(us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]));
        return;
    }
    // A full fill needs only one quad, whatever the method.
    if (m_type != ImageType::Filled || m_fillAmount >= 1.0f) {
        quad(screen, uv);
        return;
    }
    if (m_fillAmount <= 0.0f) return;
    const float f = m_fillAmount;
    switch (m_fillMethod) {
        case FillMethod::Horizontal: {
            // Scaling both rectangles by the same fraction crops the picture instead of squeezing
            // it: 0.25 of a 200 pixel width shows a quarter of the texture in 50 pixels.
            Rect s = screen, u = uv;
            s.width *= f;
            u.width *= f;
            if (m_fillOrigin == 1) {
                s.x = screen.x + screen.width - s.width;
                u.x = uv.x + uv.width - u.width;
            }
            quad(s, u);
            break;
        }
        case FillMethod::Vertical: {
            // uv rows run top-down; screen y runs bottom-up.
            Rect s = screen, u = uv;
            s.height *= f;
            u.height *= f;
            // Filling from the top moves the screen start and keeps the first texture rows;
            // filling from the bottom moves the texture start instead.
            if (m_fillOrigin == 1)
                s.y = screen.y + screen.height - s.height;
            else
                u.y = uv.y + uv.height - u.height;
            quad(s, u);
            break;
        }
        case FillMethod::Radial360: {
            constexpr int kCells = 24;
            const float cw = screen.width / kCells, ch = screen.height / kCells;
            const float uw = uv.width / kCells, uh = uv.height / kCells;
            for (int iy = 0; iy < kCells; ++iy) {
                for (int ix = 0; ix < kCells; ++ix) {
                    // Measured in a unit square, so the sweep stretches with a rectangle that is
                    // not square.
                    const Vector2 centre{(ix + 0.5f) / kCells - 0.5f, (iy + 0.5f) / kCells - 0.5f};
                    // A cell is drawn whole or not at all, judged by its centre, so the edge of
                    // the sweep is stepped.
                    if (RadialFraction(centre, m_fillOrigin, m_fillClockwise) > f) continue;
                    // The texture row is mirrored: screen row 0, the bottom, takes texture row 23.
                    quad(Rect(screen.x + ix * cw, screen.y + iy * ch, cw, ch),
                         Rect(uv.x + ix * uw, uv.y + (kCells - 1 - iy) * uh, uw, uh));
                }
            }
            break;
        }
    }
}

}  // namespace engine
