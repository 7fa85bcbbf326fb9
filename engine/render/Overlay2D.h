#pragma once
// The 2D pass drawn after the 3D scene: textured quads in screen pixels
// (origin bottom-left, y up), sprites, and rich text. Draw calls queue
// vertices in order; consecutive quads with the same texture and clip share
// one batch. CPU-only, so the user interface can build its frame headless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Texture;
class SpriteSet;
struct Sprite;

struct OverlayVertex {
    float x, y;  // screen pixels
    float u, v;
    std::uint8_t r, g, b, a;
};

// How a batch meets the stencil buffer. Masks nest: a mask's shape is drawn with Increment
// where the stencil holds its level - 1, its content is tested against its level, and its
// shape is drawn again with Decrement when it ends (an inverted mask raises a region and
// lowers its shape out of it instead). Shape batches write no colour and keep
// only the texels that are at least half opaque.
enum class StencilWrite { None, Increment, Decrement };

struct OverlayBatch {
    // nullptr with glyphs = the glyph atlas (texture coordinates in atlas texels); nullptr
    // otherwise = white
    std::shared_ptr<Texture> texture;
    bool glyphs = false;
    bool clipped = false;
    Rect clip;
    StencilWrite stencilWrite = StencilWrite::None;
    int stencilLevel = 0;  // drawn where the stencil equals this (0 with no write: no test)
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

class Overlay2D {
public:
    Overlay2D();

    void DrawRect(Rect screen, Color color);
    // uv: (u0, v0) top-left of the image to (u1, v1) bottom-right, as Rect(u0, v0, u1 - u0, v1 - v0).
    void DrawImage(Rect screen, const std::shared_ptr<Texture>& texture, Rect uv, Color tint);
    void DrawSprite(const Sprite& sprite, Rect screen, Color tint = Color::White());
    // A sprite turned by degrees (counter-clockwise) about the rectangle's centre.
    void DrawSpriteRotated(const Sprite& sprite, Rect screen, float degrees, Color tint = Color::White());
    // Any four corners (bottom-left, bottom-right, top-left, top-right order) with their
    // texture coordinates: rotated images, radial and partial fills.
    void DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color,
                  const std::shared_ptr<Texture>& texture = nullptr);
    // Lays the markup out and draws it with its top-left corner at topLeft
    // (screen pixels). Inline sprites come from sprites (the built-in sheet when null).
    // Returns the layout (its size is the measured size; valid until the next DrawText).
    // Layouts are kept by markup and settings, so a label drawn every frame is laid out once.
    const TextLayout& DrawText(std::string_view markup, const TextLayoutSettings& settings, Vector2 topLeft,
                               const SpriteSet* sprites = nullptr, float alpha = 1.0f);
    void DrawLayout(const TextLayout& layout, Vector2 topLeft, const SpriteSet* sprites = nullptr,
                    float alpha = 1.0f);

    // Scissor rectangles for scroll views; nested clips intersect.
    void PushClip(Rect screen);
    void PopClip();

    // Everything drawn until the matching pop turns by degrees (counter-clockwise) about
    // the pivot (screen pixels); turns nest.
    void PushRotation(Vector2 pivot, float degrees);
    void PopRotation();

    // Stencil masks: what is drawn between BeginMaskShape and EndMaskShape becomes the shape
    // (its opaque texels); later draws show only inside it until EndMask, which is given the
    // same shape again (BeginMaskErase ... EndMask) to take it out of the stencil.
    void BeginMaskShape();
    void EndMaskShape();
    void BeginMaskErase();
    void EndMask();
    // Inverted masks: later draws show only outside the shape and inside `region` (screen
    // pixels, whatever turn is pushed) until EndInvertedMask with the same region. The region
    // goes into the stencil, then the shape drawn between BeginInvertedMaskShape and
    // EndMaskShape comes out of it; both kinds nest in each other.
    void BeginInvertedMaskShape(Rect region);
    void EndInvertedMask(Rect region);
    int MaskLevel() const { return m_maskLevel; }

    // What was queued since `mark` (a Vertices().size()), kept to be queued again in a later
    // frame without drawing it anew; valid while the glyph atlas has not started over.
    struct Recording {
        std::vector<OverlayVertex> vertices;
        std::vector<OverlayBatch> batches;
        std::uint64_t atlasResets = 0;
        std::uint64_t overlay = 0;
    };
    void RecordSince(std::size_t mark, Recording& out) const;
    // False (nothing queued) when the recording's glyphs are no longer in the atlas.
    bool Replay(const Recording& recording);
    // Drops everything queued after `mark` (a Vertices().size() taken earlier this frame).
    void Truncate(std::size_t mark);

    const std::vector<OverlayVertex>& Vertices() const { return m_vertices; }
    const std::vector<OverlayBatch>& Batches() const { return m_batches; }
    GlyphAtlas& Atlas() { return m_atlas; }
    // Unique per overlay made in this process (a recording replays only into its own).
    std::uint64_t Id() const { return m_id; }
    // The renderer calls this after drawing a frame.
    void Clear();

private:
    void Quad(Rect screen, Rect uv, Color color, const std::shared_ptr<Texture>& texture, bool glyphs);
    void Corners(const Vector2 corners[4], const Vector2 uvs[4], Rect bounds, Color color,
                 const std::shared_ptr<Texture>& texture, bool glyphs);
    void StencilRegion(Rect region, StencilWrite write);

    struct CachedLayout {
        std::string markup;
        TextLayoutSettings settings;
        TextLayout layout;
        std::uint64_t usedAt = 0;
    };

    struct Turn {
        Vector2 pivot;
        float cos = 1.0f, sin = 0.0f;
    };

    GlyphAtlas m_atlas;
    std::uint64_t m_id;
    std::vector<OverlayVertex> m_vertices;
    std::vector<OverlayBatch> m_batches;
    std::vector<Rect> m_clips;
    std::vector<Turn> m_turns;
    StencilWrite m_stencilWrite = StencilWrite::None;
    int m_maskLevel = 0;
    bool m_invertedShape = false;  // between BeginInvertedMaskShape and EndMaskShape
    std::vector<CachedLayout> m_layouts;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
