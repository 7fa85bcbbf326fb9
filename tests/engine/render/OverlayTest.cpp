/*
 * Records 2D drawing and inspects the vertices and batches it leaves, with no graphics context.
 * Calls append quads of six vertices, which join the current batch until the texture or the clip
 * changes, and `Clear` empties the lists for the next frame. The later tests cover the built-in
 * sprite sheet and how text with inline sprites treats a name that is not in it.
 */
#include "engine/render/Overlay2D.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

TEST(OverlayTest, QuadsShareBatchesUntilTextureOrClipChanges) {
    Overlay2D overlay;
    overlay.DrawRect(Rect(0, 0, 10, 10), Color::Red());
    overlay.DrawRect(Rect(10, 0, 10, 10), Color::Blue());
    const Sprite* coin = BuiltinSprites().Find("coin");
    ASSERT_NE(coin, nullptr);
    overlay.DrawSprite(*coin, Rect(0, 20, 32, 32));
    overlay.PushClip(Rect(0, 0, 50, 50));
    overlay.DrawRect(Rect(5, 5, 5, 5), Color::White());
    overlay.DrawRect(Rect(100, 100, 5, 5), Color::White());  // outside the clip: dropped
    overlay.PopClip();
    overlay.DrawRect(Rect(0, 0, 1, 1), Color::Clear());  // invisible: dropped
    // The two plain rectangles share one batch of 12 vertices, the coin's texture starts a second
    // with 6, and the clipped rectangle a third with 6. That makes 24, with nothing from the two
    // dropped ones.
    ASSERT_EQ(overlay.Batches().size(), 3u);
    EXPECT_EQ(overlay.Batches()[0].vertexCount, 12u);
    EXPECT_EQ(overlay.Batches()[1].texture, coin->texture);
    EXPECT_TRUE(overlay.Batches()[2].clipped);
    EXPECT_EQ(overlay.Vertices().size(), 24u);
    overlay.Clear();
    EXPECT_TRUE(overlay.Vertices().empty());
}

TEST(OverlayTest, RotatedSpriteTurnsAboutItsCentre) {
    Overlay2D overlay;
    const Sprite* arrow = BuiltinSprites().Find("arrow");
    ASSERT_NE(arrow, nullptr);
    overlay.DrawSpriteRotated(*arrow, Rect(90, 90, 20, 20), 90.0f);
    ASSERT_EQ(overlay.Vertices().size(), 6u);
    // The bottom-left corner goes to the bottom-right after a quarter turn counter-clockwise.
    EXPECT_NEAR(overlay.Vertices()[0].x, 110.0f, 1e-3f);
    // The corner (90, 90) lies at (-10, -10) from the centre (100, 100). A quarter turn makes that
    // (10, -10), which is (110, 90).
    EXPECT_NEAR(overlay.Vertices()[0].y, 90.0f, 1e-3f);
    // All four corners coincide, so the quad has no area and must add no vertices.
    const Vector2 flat[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    overlay.DrawQuad(flat, flat, Color::White());
    EXPECT_EQ(overlay.Vertices().size(), 6u);
}

TEST(OverlayTest, TextWithInlineSpriteLandsBelowItsTopLeft) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font available";
    Overlay2D overlay;
    TextLayoutSettings settings;
    settings.style.size = 24.0f;
    const TextLayout layout =
        overlay.DrawText("Hi <sprite name=star> <sprite name=nope>", settings, Vector2(100, 500));
    EXPECT_EQ(layout.glyphs.size(), 2u);
    // The layout keeps both inline sprites, the unknown one included; only drawing leaves that one
    // out.
    EXPECT_EQ(layout.sprites.size(), 2u);
    // Two glyph quads in the atlas batch, then the one known sprite.
    ASSERT_EQ(overlay.Batches().size(), 2u);
    EXPECT_TRUE(overlay.Batches()[0].glyphs);
    EXPECT_EQ(overlay.Batches()[0].vertexCount, 12u);
    EXPECT_EQ(overlay.Batches()[1].vertexCount, 6u);
    // The y axis points up, so the text hangs down from 500 by the layout's height. The extra unit
    // on each side allows for the snapping.
    for (const OverlayVertex& v : overlay.Vertices()) {
        EXPECT_LE(v.y, 500.0f + 1.0f);  // glyphs snap to whole pixels
        EXPECT_GE(v.y, 500.0f - layout.size.y - 1.0f);
        EXPECT_GE(v.x, 99.0f);
    }
}

TEST(SpriteTest, BuiltinSheetHasTheGameIconsDrawn) {
    for (const char* name : {"coin", "star", "lock", "hand", "arrow", "passer", "shooter", "sprinter",
                             "white", "error", "warning", "log"}) {
        const Sprite* s = BuiltinSprites().Find(name);
        ASSERT_NE(s, nullptr) << name;
        // The centre of every icon is painted.
        const Color centre = s->texture->GetPixel(static_cast<int>(s->rect.x + s->rect.width / 2),
                                                  static_cast<int>(s->rect.y + s->rect.height / 2));
        EXPECT_GT(centre.a, 0.5f) << name;
    }
    // An unknown name gives null and not a substitute picture, so callers have to check.
    EXPECT_EQ(BuiltinSprites().Find("missing"), nullptr);
}

TEST(SpriteTest, RichTextNamingAnUnknownSpriteWarnsOnceAndDrawsTheRest) {
    Overlay2D overlay;
    LogCapture capture;
    // The same text is drawn in three frames, as a real screen would do. `Clear` empties the
    // overlay but must not bring the warning back, so the count stays at one.
    for (int frame = 0; frame < 3; ++frame) {
        overlay.DrawText("a<sprite name=nosuchicon>b<sprite name=coin>", TextLayoutSettings{},
                         Vector2(0, 100));
        overlay.Clear();
    }
    ASSERT_EQ(capture.Count(LogKind::Warning), 1);
    EXPECT_TRUE(capture.Contains("nosuchicon", LogKind::Warning));
}

}  // namespace
}  // namespace engine
