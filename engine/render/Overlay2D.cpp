/*
 * Queues the 2D pass as one flat vertex list plus batches that cover runs of it. Rectangles,
 * images, sprites and glyphs all end in Corners, which applies the current turn, drops quads
 * outside the current clip and starts a new batch when the texture, clip or stencil state changes.
 * Turns, clips and the mask level are shared state read by later draws, so pushes and pops, and
 * the begin and end calls of masks, have to pair up. RecordSince, Replay and Truncate work from
 * marks into the vertex list. Clear ends the frame but keeps the atlas and the cached text
 * layouts.
 */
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

Overlay2D::Overlay2D() : m_atlas(FontLibrary::Shared(), 1024) {
    // Ids start at 1, so a default Recording, whose overlay is 0, is refused by Replay.
    static std::uint64_t next = 1;
    m_id = next++;
}

void Overlay2D::Quad(Rect screen, Rect uv, Color color, const std::shared_ptr<Texture>& texture,
                     bool glyphs) {
    if (screen.width == 0.0f || screen.height == 0.0f) return;
    const float x0 = screen.x, x1 = screen.x + screen.width;
    const float y0 = screen.y, y1 = screen.y + screen.height;  // bottom, top
    const float u0 = uv.x, u1 = uv.x + uv.width;
    // Image v grows downward while screen y grows upward, so the bottom edge takes the larger v.
    const float vTop = uv.y, vBottom = uv.y + uv.height;
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    Corners(corners, uvs, screen, color, texture, glyphs);
}

void Overlay2D::Corners(const Vector2 cornersIn[4], const Vector2 uvs[4], Rect bounds, Color color,
                        const std::shared_ptr<Texture>& texture, bool glyphs) {
    // A mask's shape counts even where it is see-through in colour: its texels decide.
    if (color.a <= 0.0f && m_stencilWrite == StencilWrite::None) return;
    Vector2 corners[4] = {cornersIn[0], cornersIn[1], cornersIn[2], cornersIn[3]};
    if (!m_turns.empty()) {
        // The top entry already contains the turns beneath it, so one rotation is enough. The
        // bounds are rebuilt from the turned corners for the clip test: a 100 x 20 rectangle
        // turned 90 degrees about its centre covers 20 x 100.
        const Turn& t = m_turns.back();
        Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
        for (Vector2& c : corners) {
            const Vector2 d = c - t.pivot;
            c = Vector2(t.pivot.x + d.x * t.cos - d.y * t.sin, t.pivot.y + d.x * t.sin + d.y * t.cos);
            lo = Vector2::Min(lo, c);
            hi = Vector2::Max(hi, c);
        }
        bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    const bool clipped = !m_clips.empty();
    const Rect clip = clipped ? m_clips.back() : Rect();
    // A quad partly inside is queued whole; its batch carries the clip rectangle for the renderer
    // to cut it.
    if (clipped && !clip.Overlaps(bounds)) return;
    const int level = m_maskLevel;
    // Just the last batch can be extended, which keeps the draw order: textures A, B, A make three
    // batches.
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().glyphs != glyphs ||
        m_batches.back().clipped != clipped || !(m_batches.back().clip == clip) ||
        m_batches.back().stencilWrite != m_stencilWrite || m_batches.back().stencilLevel != level) {
        OverlayBatch b;
        b.texture = texture;
        b.glyphs = glyphs;
        b.clipped = clipped;
        b.clip = clip;
        b.stencilWrite = m_stencilWrite;
        b.stencilLevel = level;
        b.firstVertex = m_vertices.size();
        m_batches.push_back(b);
    }
    const std::uint8_t r = Color::ToByte(color.r), g = Color::ToByte(color.g), b = Color::ToByte(color.b),
                       a = Color::ToByte(color.a);
    // Two triangles, 0-1-2 and 2-1-3, share the diagonal from bottom-right to top-left and wind
    // the same way.
    for (int k : {0, 1, 2, 2, 1, 3}) {
        m_vertices.push_back({corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, r, g, b, a});
    }
    m_batches.back().vertexCount += 6;
}

void Overlay2D::PushRotation(Vector2 pivot, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    Turn t{pivot, std::cos(rad), std::sin(rad)};
    if (!m_turns.empty()) {
        // Turn the pivot by the outer turn, then combine the angles.
        const Turn& o = m_turns.back();
        const Vector2 d = pivot - o.pivot;
        // The stored pivot is where the outer turn carries the inner one, so Corners can rotate
        // about it directly.
        t.pivot = Vector2(o.pivot.x + d.x * o.cos - d.y * o.sin, o.pivot.y + d.x * o.sin + d.y * o.cos);
        // Angle-sum formulas. A turn of 30 degrees inside one of 60 gives cos 0.5 * 0.866 - 0.866
        // * 0.5 = 0 and sin 0.75 + 0.25 = 1, which is 90 degrees.
        const float c = o.cos * t.cos - o.sin * t.sin, s = o.sin * t.cos + o.cos * t.sin;
        t.cos = c;
        t.sin = s;
    }
    m_turns.push_back(t);
}

void Overlay2D::PopRotation() {
    if (!m_turns.empty()) m_turns.pop_back();
}

void Overlay2D::BeginMaskShape() {
    // The level is not raised yet: the shape's batches carry the enclosing level L and lift the
    // stencil to L + 1 there.
    m_stencilWrite = StencilWrite::Increment;
    m_invertedShape = false;
}

void Overlay2D::EndMaskShape() {
    // BeginInvertedMaskShape has already raised the level, so closing its shape just returns to
    // normal drawing.
    if (m_invertedShape) {
        m_invertedShape = false;
        m_stencilWrite = StencilWrite::None;
        return;
    }
    if (m_stencilWrite != StencilWrite::Increment) return;
    m_stencilWrite = StencilWrite::None;
    // From here draws are tested against the raised level, which holds just inside the shape.
    ++m_maskLevel;
}

void Overlay2D::BeginMaskErase() {
    // The erase pass carries the mask's own level, so the redrawn shape takes those texels from L
    // + 1 back to L. Without an open mask, or during an inverted shape, the call does nothing.
    if (m_maskLevel > 0 && !m_invertedShape) m_stencilWrite = StencilWrite::Decrement;
}

void Overlay2D::EndMask() {
    // Without a preceding BeginMaskErase the level stays as it is.
    if (m_stencilWrite != StencilWrite::Decrement || m_invertedShape) return;
    m_stencilWrite = StencilWrite::None;
    --m_maskLevel;
}

// The region is screen space: a turn pushed for the shape must not turn it.
void Overlay2D::StencilRegion(Rect region, StencilWrite write) {
    std::vector<Turn> turns;
    // Swapping leaves the turn stack empty for DrawRect and puts it back afterwards. The clips
    // stay in force, and m_stencilWrite is left set for the caller to replace.
    turns.swap(m_turns);
    m_stencilWrite = write;
    DrawRect(region, Color::White());
    m_turns.swap(turns);
}

// Level L: the region rises to L + 1, then the shape falls back to L, so what follows at
// L + 1 is the region less the shape.
void Overlay2D::BeginInvertedMaskShape(Rect region) {
    // The region has to be queued before the level goes up, since its batch must carry the outer
    // level.
    StencilRegion(region, StencilWrite::Increment);
    ++m_maskLevel;
    m_stencilWrite = StencilWrite::Decrement;
    m_invertedShape = true;
}

// The shape is already at L; lowering the rest of the region restores the stencil.
void Overlay2D::EndInvertedMask(Rect region) {
    if (m_maskLevel <= 0 || m_invertedShape) return;
    StencilRegion(region, StencilWrite::Decrement);
    m_stencilWrite = StencilWrite::None;
    --m_maskLevel;
}

void Overlay2D::RecordSince(std::size_t mark, Recording& out) const {
    out.vertices.assign(m_vertices.begin() + static_cast<std::ptrdiff_t>(std::min(mark, m_vertices.size())),
                        m_vertices.end());
    out.batches.clear();
    for (const OverlayBatch& b : m_batches) {
        // Batches that end at or before the mark are skipped, and one that straddles it is cut.
        // With mark 12, a batch of 12 vertices starting at 6 is stored as 6 vertices starting at
        // 0.
        if (b.firstVertex + b.vertexCount <= mark) continue;
        OverlayBatch copy = b;
        const std::size_t first = std::max(b.firstVertex, mark);
        copy.vertexCount = b.firstVertex + b.vertexCount - first;
        copy.firstVertex = first - mark;
        out.batches.push_back(std::move(copy));
    }
    // The reset count ties the stored glyph coordinates to the atlas contents they were made from.
    out.atlasResets = m_atlas.Resets();
    out.overlay = m_id;
}

bool Overlay2D::Replay(const Recording& recording) {
    if (recording.overlay != m_id || recording.atlasResets != m_atlas.Resets()) return false;
    const std::size_t base = m_vertices.size();
    // Vertices go in as recorded, with their batches' clip and stencil level. The turns, clips and
    // masks pushed now are not applied, so a replay fits where those match the recording.
    m_vertices.insert(m_vertices.end(), recording.vertices.begin(), recording.vertices.end());
    for (OverlayBatch b : recording.batches) {
        // Recorded offsets count from 0 and are shifted to where the copy begins.
        b.firstVertex += base;
        m_batches.push_back(std::move(b));
    }
    return true;
}

void Overlay2D::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color,
                         const std::shared_ptr<Texture>& texture) {
    Vector2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, corners[i]);
        hi = Vector2::Max(hi, corners[i]);
    }
    // The bounds serve the clip test; the corners themselves may form any shape.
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
    // Turns an offset from the centre. Corners then applies any pushed turn on top, so the two
    // rotations add up.
    const auto at = [&](float x, float y) { return Vector2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
    const Vector2 corners[4] = {at(-hw, -hh), at(hw, -hh), at(-hw, hh), at(hw, hh)};
    const Rect uv = sprite.UvRect();
    const Vector2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}};
    DrawQuad(corners, uvs, tint, sprite.texture);
}

void Overlay2D::DrawRect(Rect screen, Color color) {
    Quad(screen, Rect(0, 0, 1, 1), color, nullptr, false);
}

void Overlay2D::DrawImage(Rect screen, const std::shared_ptr<Texture>& texture, Rect uv, Color tint) {
    Quad(screen, uv, tint, texture, false);
}

void Overlay2D::DrawSprite(const Sprite& sprite, Rect screen, Color tint) {
    Quad(screen, sprite.UvRect(), tint, sprite.texture, false);
}

const TextLayout& Overlay2D::DrawText(std::string_view markup, const TextLayoutSettings& settings,
                                      Vector2 topLeft, const SpriteSet* sprites, float alpha) {
    CachedLayout* entry = nullptr;
    for (CachedLayout& c : m_layouts)
        if (c.markup == markup && c.settings == settings) entry = &c;
    if (!entry) {
        // Layouts not drawn for a while make room; the cache stays small.
        constexpr std::size_t kMaxLayouts = 64;
        if (m_layouts.size() >= kMaxLayouts) {
            // Clear advances m_frame, so the smallest usedAt is the layout unused for the most
            // frames; on a tie the earliest added goes.
            auto oldest = std::min_element(
                m_layouts.begin(), m_layouts.end(),
                [](const CachedLayout& a, const CachedLayout& b) { return a.usedAt < b.usedAt; });
            m_layouts.erase(oldest);
        }
        m_layouts.push_back(CachedLayout{std::string(markup), settings, LayoutText(markup, settings), 0});
        entry = &m_layouts.back();
    }
    // Stamped on hits and misses alike, which keeps labels drawn every frame from being the
    // oldest.
    entry->usedAt = m_frame;
    DrawLayout(entry->layout, topLeft, sprites, alpha);
    return entry->layout;
}

void Overlay2D::DrawLayout(const TextLayout& layout, Vector2 topLeft, const SpriteSet* sprites, float alpha) {
    for (const LaidOutGlyph& g : layout.glyphs) {
        // (A full atlas starts over; quads queued earlier this frame may show
        // wrong texels for that one frame.)
        const AtlasGlyph* ag = m_atlas.Get(g.codepoint, g.bold, g.pixelSize, g.family);
        // Glyphs without an atlas entry or without width, such as blanks, queue nothing.
        if (!ag || ag->width == 0) continue;
        // Whole pixels keep glyphs sharp under linear filtering.
        const float left = std::round(topLeft.x + g.pen.x + ag->offsetX);
        const float top = std::round(topLeft.y - (g.pen.y + ag->offsetY));
        // Layout offsets run down from topLeft, but Rect starts at its bottom edge: a top of 100
        // and a height of 12 give a bottom of 88.
        const Rect screen(left, top - ag->height, static_cast<float>(ag->width),
                          static_cast<float>(ag->height));
        // Glyph coordinates stay in atlas texels (the renderer scales them), so an atlas
        // that grows leaves quads already queued right.
        const Rect uv(static_cast<float>(ag->x), static_cast<float>(ag->y), static_cast<float>(ag->width),
                      static_cast<float>(ag->height));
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
        // The same flip for sprites: topLeft.y 200, rect.y 10 and height 16 put the bottom at 174.
        const Rect screen(topLeft.x + s.rect.x, topLeft.y - s.rect.y - s.rect.height, s.rect.width,
                          s.rect.height);
        Color c = s.tint;
        c.a *= alpha;
        DrawSprite(*sprite, screen, c);
    }
}

void Overlay2D::Truncate(std::size_t mark) {
    if (mark >= m_vertices.size()) return;
    m_vertices.resize(mark);
    while (!m_batches.empty() && m_batches.back().firstVertex >= mark) m_batches.pop_back();
    // The last batch left may reach past the mark and is trimmed: with mark 12, one starting at 6
    // with 12 vertices keeps 6. Turns, clips and the mask level are not rolled back.
    if (!m_batches.empty()) {
        OverlayBatch& last = m_batches.back();
        last.vertexCount = std::min(last.vertexCount, mark - last.firstVertex);
    }
}

void Overlay2D::PushClip(Rect screen) {
    if (!m_clips.empty()) {
        const Rect& outer = m_clips.back();
        const float x0 = std::max(outer.XMin(), screen.XMin()), y0 = std::max(outer.YMin(), screen.YMin());
        const float x1 = std::min(outer.XMax(), screen.XMax()), y1 = std::min(outer.YMax(), screen.YMax());
        // Clips that do not meet collapse to zero size instead of a negative one: 0..100 with
        // 150..200 gives x0 = x1 = 150.
        screen = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    m_clips.push_back(screen);
}

void Overlay2D::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

void Overlay2D::Clear() {
    // Counts frames for the age of cached layouts. The resets below also drop any push or mask
    // left open, so it cannot leak into the next frame.
    ++m_frame;
    m_vertices.clear();
    m_batches.clear();
    m_clips.clear();
    m_turns.clear();
    m_stencilWrite = StencilWrite::None;
    m_maskLevel = 0;
    m_invertedShape = false;
}

}  // namespace engine
