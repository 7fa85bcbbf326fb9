/*
 * Checks how marked-up text is measured, broken into lines, cut and styled, then how glyphs are
 * packed into an atlas. The fixture tests change one shared settings object step by step, and each
 * measurement uses its state at that moment, so a reference size must be taken before the limit it
 * is compared with is set. Expected sizes come mostly from measuring other strings, which keeps
 * them independent of the font's exact metrics. The random markup test stands outside the fixture
 * and so does not skip when no font is available.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves SetUp at once and keeps the test body from running, so no test sees
        // the settings without their size of 20.
        if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font available";
        settings.style.size = 20.0f;
    }
    // Every limit already set applies here too: after wrapWidth is set, this gives the width of
    // the wrapped text.
    float Width(const char* text) { return MeasureText(text, settings).x; }
    TextLayoutSettings settings;
};

TEST_F(TextLayoutTest, StylesChangeTheMeasuredSize) {
    const Vector2 plain = MeasureText("Score", settings);
    EXPECT_GT(plain.x, 20.0f);
    EXPECT_GT(plain.y, 18.0f);
    EXPECT_GT(Width("<b>Score</b>"), plain.x);
    // Twice the size should give about twice the width; the tolerance of a tenth avoids demanding
    // that advances scale exactly.
    EXPECT_NEAR(Width("<size=40>Score</size>"), plain.x * 2.0f, plain.x * 0.1f);
    EXPECT_GT(MeasureText("<size=40>Score</size>", settings).y, plain.y * 1.8f);
    EXPECT_FLOAT_EQ(Width("<color=#FF0000>Score</color>"), plain.x);
    // A sprite is one em wide.
    EXPECT_NEAR(Width("Score<sprite name=coin>"), plain.x + 20.0f, 0.01f);
    // Tags themselves take no room; malformed ones are text and do.
    EXPECT_GT(Width("<size=x>Score"), plain.x);
}

TEST_F(TextLayoutTest, SizeTagsScaleWithTheLabel) {
    // A label at 20 units on a half-scale canvas: its <size=40> is 40 units, 20 pixels.
    const float unscaled = Width("<size=40>Score</size>");
    // The label's own size is given already scaled, 20 * 0.5 = 10, while sizeScale turns the tag's
    // 40 into 20. That is half of the 40 measured above, before these two lines.
    settings.style.size = 10.0f;
    settings.sizeScale = 0.5f;
    EXPECT_NEAR(Width("<size=40>Score</size>"), unscaled * 0.5f, unscaled * 0.05f);
    TextLayoutSettings plain;
    plain.style.size = 10.0f;
    // Text outside a size tag must not be scaled a second time: it stays at 10, as with the
    // default sizeScale.
    EXPECT_NEAR(Width("Score"), MeasureText("Score", plain).x, 0.01f);
}

TEST_F(TextLayoutTest, TheMonospaceFaceGivesEveryGlyphOneWidth) {
    settings.style.family = FontFamily::Mono;
    EXPECT_FLOAT_EQ(Width("iiii"), Width("WWWW"));
    settings.style.family = FontFamily::Sans;
    EXPECT_LT(Width("iiii"), Width("WWWW"));
    // Face names from data files: known ones pick their cut, an unknown one the regular face.
    EXPECT_EQ(FontFace("monospace").Family(), FontFamily::Mono);
    EXPECT_TRUE(FontFace("bold").ForcesBold());
    EXPECT_EQ(FontFace("DejaVuSansMono").Family(), FontFamily::Mono);
    const FontFace unknown("Comic");
    EXPECT_EQ(unknown.Family(), FontFamily::Sans);
    // The requested name is kept even though the face fell back to the regular family.
    EXPECT_EQ(unknown.GetName(), "Comic");
}

TEST_F(TextLayoutTest, TruncationEndsLongLinesInAnEllipsisAndDropsLinesBelowTheHeight) {
    const float line = MeasureText("A", settings).y;
    // The right side is measured before the limit takes effect. "Hello" alone would fit, but the
    // ellipsis has to fit inside the same width, so it may cost some of those letters.
    settings.truncateWidth = Width("Hello") + 1.0f;
    const TextLayout cut = LayoutText("Hello world, and more", settings);
    ASSERT_EQ(cut.LineCount(), 1);
    EXPECT_LE(cut.size.x, settings.truncateWidth);
    ASSERT_FALSE(cut.glyphs.empty());
    EXPECT_EQ(cut.glyphs.back().codepoint, U'\u2026');
    // A line that fits is left whole.
    EXPECT_EQ(LayoutText("Hi", settings).glyphs.back().codepoint, U'i');

    settings.truncateWidth = 0.0f;
    // Two and a half line heights hold two whole lines; the third would end at 3.0, so it goes,
    // and the fourth with it.
    settings.maxHeight = line * 2.5f;
    EXPECT_EQ(LayoutText("one\ntwo\nthree\nfour", settings).LineCount(), 2);
    settings.maxHeight = line * 0.5f;  // the first line always stays
    EXPECT_EQ(LayoutText("one\ntwo", settings).LineCount(), 1);
}

TEST_F(TextLayoutTest, LineBreaksAndWrapping) {
    const float lineHeight = MeasureText("A", settings).y;
    EXPECT_NEAR(MeasureText("A\nB\nC", settings).y, lineHeight * 3.0f, 0.01f);
    // The empty line between two breaks counts as a line of its own.
    EXPECT_EQ(LayoutText("A\n\nC", settings).LineCount(), 3);

    // Room for two words and the space between them, so five words fall into lines of 2, 2 and 1.
    // The space at a break must not push a line past the limit.
    settings.wrapWidth = Width("merge merge") + 1.0f;
    const TextLayout wrapped = LayoutText("merge merge merge merge merge", settings);
    EXPECT_EQ(wrapped.LineCount(), 3);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, settings.wrapWidth);

    // A word longer than the width breaks inside itself instead of overflowing forever.
    settings.wrapWidth = 30.0f;
    const TextLayout longWord = LayoutText("abcdefghijkl", settings);
    EXPECT_GT(longWord.LineCount(), 2);
    // Breaking inside a word neither loses a letter nor adds a hyphen: twelve letters, twelve
    // glyphs.
    EXPECT_EQ(longWord.glyphs.size(), 12u);
}

TEST_F(TextLayoutTest, AlignmentShiftsLinesInsideTheWrapWidth) {
    settings.wrapWidth = 200.0f;
    const float width = Width("Play");
    struct Case {
        TextAlignment alignment;
        float firstX;
    };
    // The free room is 200 - width: none of it goes before the text on the left, half when
    // centred, all when right-aligned.
    for (const Case& c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, (200.0f - width) / 2},
                          Case{TextAlignment::Right, 200.0f - width}}) {
        settings.alignment = c.alignment;
        const TextLayout layout = LayoutText("Play", settings);
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().pen.x, c.firstX, 0.01f);
    }
}

TEST_F(TextLayoutTest, GlyphsCarryTheirStyleAndSpritesTheirPlace) {
    const TextLayout layout = LayoutText("a<b><color=#00FF00>b</color></b><sprite name=lock>", settings);
    // The sprite is kept in its own list and does not count as a glyph.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FALSE(layout.glyphs[0].bold);
    EXPECT_TRUE(layout.glyphs[1].bold);
    EXPECT_EQ(layout.glyphs[1].color, Color(0, 1, 0, 1));
    ASSERT_EQ(layout.sprites.size(), 1u);
    EXPECT_EQ(layout.sprites[0].name, "lock");
    // The sprite begins where the pen stands after "b", with no gap.
    EXPECT_NEAR(layout.sprites[0].rect.x, layout.glyphs[1].pen.x + layout.glyphs[1].advance, 0.01f);
}

TEST_F(TextLayoutTest, AtlasPacksGlyphsAndStartsOverWhenFull) {
    GlyphAtlas atlas(FontLibrary::Shared(), 128);
    const AtlasGlyph* a = atlas.Get(U'A', false, 20);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 5);
    EXPECT_LT(a->offsetY, 0.0f);  // above the baseline
    const AtlasGlyph* space = atlas.Get(U' ', false, 20);
    // A space has an entry of width 0, so "nothing to draw" differs from a null result.
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    // These bold capitals are too many for the small atlas, so it starts over on the way, yet each
    // request must still succeed. The pointers fetched earlier are not read after this, since a
    // reset may drop their entries.
    for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(atlas.Get(c, true, 48), nullptr);
    EXPECT_GT(atlas.Resets(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Random markup built from tag fragments: parsing and layout must never crash
// or lose track of the text, whatever the mix.
TEST(TextRobustnessTest, RandomMarkupLaysOutWithoutCrashing) {
    // The byte pieces are broken UTF-8 on their own: C3 followed by A9 forms one letter, while F0
    // 9F is only the first half of a four-byte character.
    const char* pieces[] = {"<",           ">",
                            "</",          "b",
                            "size",        "=",
                            "12",          "-3",
                            "color",       "#FF00",
                            "#FF0000",     "\"",
                            "sprite",      " name",
                            "=coin",       "br",
                            "\n",          " ",
                            "word",        "\xC3",
                            "\xA9",        "\xF0\x9F",
                            "</b>",        "<size=9999>",
                            "<color=red>", "<sprite name=>",
                            "\t"};
    // A fixed seed gives the same 300 markups on every run. Each draw advances the state, so
    // adding or reordering draws changes all later rounds.
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat quickly, so only the upper 31 are used. The
        // unsigned overflow above wraps by definition.
        return static_cast<std::size_t>(state >> 33);
    };
    TextLayoutSettings settings;
    settings.style.size = 16.0f;
    for (int round = 0; round < 300; ++round) {
        std::string markup;
        // Between 0 and 39 pieces; empty markup must still lay out as one line.
        const std::size_t count = next() % 40;
        for (std::size_t i = 0; i < count; ++i) markup += pieces[next() % std::size(pieces)];
        settings.wrapWidth = static_cast<float>(next() % 3) * 60.0f;
        // Relies on the three alignments having the values 0 to 2.
        settings.alignment = static_cast<TextAlignment>(next() % 3);
        const TextLayout layout = LayoutText(markup, settings);
        EXPECT_GE(layout.size.y, 0.0f) << markup;
        EXPECT_GE(layout.LineCount(), 1) << markup;
    }
}

}  // namespace
}  // namespace engine
