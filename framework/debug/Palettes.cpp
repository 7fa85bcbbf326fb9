/*
 * Paints three palettes side by side into one texture on first use and hands them out as named
 * sprites. A lookup tries this sheet first and the sprite name's own lookup second.
 */
#include "framework/debug/Palettes.h"

#include <iterator>
#include <memory>

#include "engine/render/Texture.h"

namespace BrisvaneTools::Pyxal {

namespace {

constexpr int kSize = 128;
constexpr int kGutter = 2;
// The order matters: Paint picks its formula by the index in this list.
const char* const kNames[] = {"PaletteHue", "PaletteShade", "PaletteGreys"};

// 0..1 across the palette's pixels, both ends reached.
float Across(int i) {
    // Dividing by 127, not 128, lets pixel 127 reach exactly 1.
    return static_cast<float>(i) / static_cast<float>(kSize - 1);
}

engine::Color Paint(int palette, float u, float up) {
    switch (palette) {
        case 0:
            return engine::Color::HSVToRGB(u, up, 1.0f);
        case 1:
            return engine::Color::HSVToRGB(u, 1.0f, up);
        default:
            return engine::Color(u, u, u, 1.0f);
    }
}

engine::SpriteSet BuildSheet() {
    constexpr int count = static_cast<int>(std::size(kNames));
    auto texture = std::make_shared<engine::Texture>(count * (kSize + kGutter), kSize, "PyxalPalettes");
    texture->SetSmooth(false);
    engine::SpriteSet set;
    for (int p = 0; p < count; ++p) {
        // With 128 pixels and a gutter of 2, the palettes start at 0, 130 and 260 in a sheet 390
        // wide.
        const int left = p * (kSize + kGutter);
        for (int y = 0; y < kSize; ++y) {
            // Texture rows run top-down; "up" counts from the palette's bottom row.
            const float up = Across(kSize - 1 - y);
            for (int x = 0; x < kSize; ++x) texture->SetPixel(left + x, y, Paint(p, Across(x), up));
        }
        engine::Sprite s;
        s.name = kNames[p];
        s.texture = texture;
        // The rectangle leaves out the gutter, whose pixels are not painted here.
        s.rect = engine::Rect(static_cast<float>(left), 0.0f, static_cast<float>(kSize),
                              static_cast<float>(kSize));
        set.Add(std::move(s));
    }
    texture->MarkChanged();
    return set;
}

}  // namespace

const engine::SpriteSet& PaletteSprites() {
    static const engine::SpriteSet set = BuildSheet();
    return set;
}

std::vector<std::string> PaletteNames() {
    return {std::begin(kNames), std::end(kNames)};
}

const engine::Sprite* ResolvePalette(const engine::SpriteByName& name) {
    if (const engine::Sprite* own = PaletteSprites().Find(name.GetName())) return own;
    return name.Get();
}

}  // namespace BrisvaneTools::Pyxal
