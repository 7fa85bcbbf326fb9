/*
 * Checks the colour, vector and plane-distance helpers against small values worked out by hand.
 * Colours that pass through 8-bit channels are compared with a tolerance, and values that are only
 * rearranged are compared exactly. Malformed or out-of-range input has a defined result too: white
 * with a warning, a one-pixel texture, or a clamped factor.
 */
#include "engine/log/Log.h"
#include "framework/core/extensions/ColorX.h"
#include "framework/core/extensions/Utils.h"
#include "framework/core/extensions/VectorX.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ext = BrisvaneTools::Core::Extensions;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The tolerance is below one 8-bit step (1/255 is about 0.0039), so a channel that is off by one
// still fails.
void ExpectColorNear(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-3f);
    EXPECT_NEAR(got.g, want.g, 1e-3f);
    EXPECT_NEAR(got.b, want.b, 1e-3f);
    EXPECT_NEAR(got.a, want.a, 1e-3f);
}

TEST(ColorXTest, HexToColorReadsTheFirstSixDigits) {
    ExpectColorNear(Ext::ColorX::HexToColor("FF8000"), {1.0f, 0.502f, 0.0f, 1.0f});
    // The trailing AA is ignored: alpha stays 1.
    ExpectColorNear(Ext::ColorX::HexToColor("00ff00AA"), {0.0f, 1.0f, 0.0f, 1.0f});
    ExpectColorNear(Ext::ColorX::HexToColor("0a0B0c"), {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1.0f});
}

TEST(ColorXTest, MalformedHexLogsAndGivesWhite) {
    // Covers empty, too short, a leading hash, non-hex letters, and a space within six characters.
    for (const char* bad : {"", "FF80", "#FF8000", "GG0000", "12 456"}) {
        // A new capture for each string makes the count of one apply to that string alone.
        engine::LogCapture capture;
        EXPECT_EQ(Ext::ColorX::HexToColor(bad), Color::White()) << bad;
        EXPECT_EQ(capture.Count(engine::LogKind::Warning), 1) << bad;
    }
}

TEST(ColorXTest, WithColorKeepsTheFirstAlpha) {
    EXPECT_EQ(Ext::ColorX::WithColor({0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}),
              Color(0.5f, 0.6f, 0.7f, 0.4f));
    EXPECT_EQ(Ext::ColorX::WithAlpha({0.1f, 0.2f, 0.3f, 0.4f}, 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
}

TEST(ColorXTest, ToTextureFillsEveryPixelAndKeepsAtLeastOne) {
    const auto texture = Ext::ColorX::ToTexture({1.0f, 0.5f, 0.0f, 0.25f}, 3, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Channels are rounded to bytes: 0.5 * 255 = 127.5 gives 128, and 0.25 * 255 = 63.75 gives 64.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ExpectColorNear(texture->GetPixel(x, y), {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f});

    // Zero and negative sizes are both raised to 1.
    const auto empty = Ext::ColorX::ToTexture(Color::White(), 0, -4);
    EXPECT_EQ(empty->Width(), 1);
    EXPECT_EQ(empty->Height(), 1);
}

TEST(VectorXTest, SwizzlesPlaceTheComponentsOnTheNamedAxes) {
    const Vector2 v{1, 2};
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {Ext::VectorX::ToVector3XY(v), {1, 2, 0}}, {Ext::VectorX::ToVector3YX(v), {2, 1, 0}},
        {Ext::VectorX::ToVector3XZ(v), {1, 0, 2}}, {Ext::VectorX::ToVector3ZX(v), {2, 0, 1}},
        {Ext::VectorX::ToVector3YZ(v), {0, 1, 2}}, {Ext::VectorX::ToVector3ZY(v), {0, 2, 1}},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << i;
    const Vector3 w{1, 2, 3};
    EXPECT_EQ(Ext::VectorX::ToVector2XZ(w), Vector2(1, 3));
    EXPECT_EQ(Ext::VectorX::ToVector2YZ(w), Vector2(2, 3));
    EXPECT_EQ(Ext::VectorX::WithY(w, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Ext::VectorX::WithX(v, 9), Vector2(9, 2));
    // The factor is clamped, so 1.5 gives the upper end; 0.25 gives 10 + 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(Ext::VectorX::Lerp({10, 20}, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Ext::VectorX::Lerp({10, 20}, 0.25f), 12.5f);
}

TEST(UtilsTest, DistanceXZIgnoresHeight) {
    // A 3-4-5 triangle on the ground plane; the height difference of 100 must not count.
    EXPECT_FLOAT_EQ(Ext::Utils::DistanceXZ({0, 0, 0}, {3, 100, 4}), 5.0f);
    EXPECT_EQ(Ext::Utils::Vector3ToVecor2XZ({1, 2, 3}), Vector2(1, 3));
}

}  // namespace
