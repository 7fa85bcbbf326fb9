/*
 * Checks colours as hex text, through interpolation and through HSV, and then the edges of
 * rectangles. Conversions are mostly tested by going there and back, so a mistake in one direction
 * shows up as a difference from the starting value.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Color, HexRoundTrip) {
    struct Case {
        const char* text;
        const char* rgb;
        const char* rgba;
    };
    // With three or four digits each one is doubled: "F80" reads as FF8800, and "F808" adds the
    // alpha 88. Codes without alpha get FF.
    const Case cases[] = {
        {"#FF8000", "FF8000", "FF8000FF"},   {"#12345678", "123456", "12345678"},
        {"ff8000", "FF8000", "FF8000FF"},    {"#F80", "FF8800", "FF8800FF"},
        {"#F808", "FF8800", "FF880088"},     {"#000000", "000000", "000000FF"},
        {"#FFFFFF00", "FFFFFF", "FFFFFF00"},
    };
    for (const auto& c : cases) {
        const auto color = Color::FromHex(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(color->ToHexRGB(), c.rgb);
        EXPECT_EQ(color->ToHexRGBA(), c.rgba);
        EXPECT_EQ(Color::FromHex(color->ToHexRGBA()), color);
    }
    const auto orange = Color::FromHex("#FF8000");
    EXPECT_FLOAT_EQ(orange->g, 128.0f / 255.0f);
    EXPECT_EQ(orange->a, 1.0f);
}

TEST(Color, RejectsMalformedCodes) {
    for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "FF80 00", "#FF8000FF00"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
    // Starts as green so that the failed parses can be seen to leave it alone.
    Color c = Color::Green();
    EXPECT_FALSE(Color::TryParseHtmlString("no-such-colour", c));
    EXPECT_FALSE(Color::TryParseHtmlString("FF0000", c));  // codes need the '#'
    EXPECT_EQ(c, Color::Green());
    EXPECT_TRUE(Color::TryParseHtmlString("Red", c));
    EXPECT_EQ(c, Color::Red());
}

TEST(Color, ChannelsOutsideRangeClampInHex) {
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToHexRGB(), "FF0080");
}

TEST(Color, InterpolationAndHsv) {
    const Color mid = Color::Lerp(Color::Black(), Color::White(), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_FLOAT_EQ(Color::LerpUnclamped(Color::Clear(), Color::White(), 1.5f).a, 1.5f);

    // The grey has no hue of its own, so the comparison is made on the colours that come back and
    // not on h, s and v.
    for (const Color c :
         {Color(0.2f, 0.4f, 0.9f), Color(1, 0, 0), Color(0.5f, 0.5f, 0.5f), Color(0.9f, 0.8f, 0.1f)}) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}

TEST(Rect, EdgesAndContainment) {
    // The last two arguments are width and height: x runs from 10 to 40 and y from 20 to 60.
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMax(), 40.0f);
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // maximum edge excluded
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    // Sharing only the edge at x = 40 does not count as overlap.
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // (0.25, 0.75) maps to the point (17.5, 50) and back.
    EXPECT_EQ(r.PointToNormalized(r.NormalizedToPoint({0.25f, 0.75f})), Vector2(0.25f, 0.75f));
}

}  // namespace
}  // namespace engine
