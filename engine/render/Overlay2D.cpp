#include "engine/render/Overlay2D.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace engine {

Overlay2D::Overlay2D() : m_atlas(FontLibrary::Shared(), 1024) {}

void Overlay2D::Quad(Rect screen, Rect uv, Color color, const std::shared_ptr<Texture>& texture, bool glyphs) {
    if (screen.width == 0.0f || screen.height == 0.0f) return;
    const float x0 = screen.x, x1 = screen.x + screen.width;
    const float y0 = screen.y, y1 = screen.y + screen.height;  // bottom, top
    const float u0 = uv.x, u1 = uv.x + uv.width;
    const float vTop = uv.y, vBottom = uv.y + uv.height;
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    Corners(corners, uvs, screen, color, texture, glyphs);
}

void Overlay2D::Corners(const Vector2 corners[4], const Vector2 uvs[4], Rect bounds, Color color,
                        const std::shared_ptr<Texture>& texture, bool glyphs) {
    if (color.a <= 0.0f) return;
    const bool clipped = !m_clips.empty();
    const Rect clip = clipped ? m_clips.back() : Rect();
    if (clipped && !clip.Overlaps(bounds)) return;
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().glyphs != glyphs ||
        m_batches.back().clipped != clipped || !(m_batches.back().clip == clip)) {
        OverlayBatch b;
        b.texture = texture;
        b.glyphs = glyphs;
        b.clipped = clipped;
        b.clip = clip;
        b.firstVertex = m_vertices.size();
        m_batches.push_back(b);
    }
    const std::uint8_t r = Color::ToByte(color.r), g = Color::ToByte(color.g), b = Color::ToByte(color.b),
                       a = Color::ToByte(color.a);
    for (int k : {0, 1, 2, 2, 1, 3}) {
        m_vertices.push_back({corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, r, g, b, a});
    }
    m_batches.back().vertexCount += 6;
}

void Overlay2D::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color,
                         const std::shared_ptr<Texture>& texture) {
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, corners[i]);
        hi = Vector2::Max(hi, corners[i]);
    }
    const Rect bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    // A quad folded to nothing (a zero-area fill) draws nothing.
    if (bounds.width == 0.0f && bounds.height == 0.0f) return;
    Corners(corners, uvs, bounds, color, texture, false);
}

void Overlay2D::DrawSpriteRotated(const Sprite& sprite, Rect screen, float degrees, Color tint) {
    const Vector2 c = screen.Center();
    const float rad = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hw = screen.width * 0.5f, hh = screen.height * 0.5f;
    const auto at = [&](float x, float y) { return Vector2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
    const Vector2 corners[4] = {at(-hw, -hh), at(hw, -hh), at(-hw, hh), at(hw, hh)};
    const Rect uv = sprite.UvRect();
    const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y},
                            {uv.x + uv.width, uv.y}};
    DrawQuad(corners, uvs, tint, sprite.texture);
}

void Overlay2D::DrawRect(Rect screen, Color color) { Quad(screen, Rect(0, 0, 1, 1), color, nullptr, false); }

void Overlay2D::DrawImage(Rect screen, const std::shared_ptr<Texture>& texture, Rect uv, Color tint) {
    Quad(screen, uv, tint, texture, false);
}

void Overlay2D::DrawSprite(const Sprite& sprite, Rect screen, Color tint) {
    Quad(screen, sprite.UvRect(), tint, sprite.texture, false);
}

TextLayout Overlay2D::DrawText(std::string_view markup, const TextLayoutSettings& settings, Vector2 topLeft,
                               const SpriteSet* sprites, float alpha) {
    TextLayout layout = LayoutText(markup, settings);
    DrawLayout(layout, topLeft, sprites, alpha);
    return layout;
}

void Overlay2D::DrawLayout(const TextLayout& layout, Vector2 topLeft, const SpriteSet* sprites, float alpha) {
    const float size = static_cast<float>(m_atlas.Size());
    for (const LaidOutGlyph& g : layout.glyphs) {
        // (A full atlas starts over; quads queued earlier this frame may show
        // wrong texels for that one frame.)
        const AtlasGlyph* ag = m_atlas.Get(g.codepoint, g.bold, g.pixelSize, g.family);
        if (!ag || ag->width == 0) continue;
        // Whole pixels keep glyphs sharp under linear filtering.
        const float left = std::round(topLeft.x + g.pen.x + ag->offsetX);
        const float top = std::round(topLeft.y - (g.pen.y + ag->offsetY));
        const Rect screen(left, top - ag->height, static_cast<float>(ag->width), static_cast<float>(ag->height));
        const Rect uv(ag->x / size, ag->y / size, ag->width / size, ag->height / size);
        Color c = g.color;
        c.a *= alpha;
        Quad(screen, uv, c, nullptr, true);
    }
    const SpriteSet& set = sprites ? *sprites : BuiltinSprites();
    for (const LaidOutSprite& s : layout.sprites) {
        const Sprite* sprite = set.Find(s.name);
        if (!sprite) {
            // Once per name: the same label is drawn every frame.
            static std::set<std::string> reported;
            if (reported.insert(s.name).second)
                LogWarning("Rich text names the sprite \"{}\", which the sprite set does not have.", s.name);
            continue;
        }
        const Rect screen(topLeft.x + s.rect.x, topLeft.y - s.rect.y - s.rect.height, s.rect.width, s.rect.height);
        Color c = s.tint;
        c.a *= alpha;
        DrawSprite(*sprite, screen, c);
    }
}

void Overlay2D::PushClip(Rect screen) {
    if (!m_clips.empty()) {
        const Rect& outer = m_clips.back();
        const float x0 = std::max(outer.XMin(), screen.XMin()), y0 = std::max(outer.YMin(), screen.YMin());
        const float x1 = std::min(outer.XMax(), screen.XMax()), y1 = std::min(outer.YMax(), screen.YMax());
        screen = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    m_clips.push_back(screen);
}

void Overlay2D::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

void Overlay2D::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_clips.clear();
}

}  // namespace engine
