#pragma once
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace BrisvaneTools::Core::Extensions::ColorX {

// The first six characters as red, green and blue hexadecimal bytes (no "#"),
// alpha 1. Shorter or non-hexadecimal text logs a warning and gives white.
engine::Color HexToColor(std::string_view s);

// b's red, green and blue with a's alpha.
constexpr engine::Color WithColor(engine::Color a, engine::Color b) {
    return {b.r, b.g, b.b, a.a};
}
constexpr engine::Color WithAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A new width x height texture filled with the colour. The renderer copies it to the
// GPU the first time it is drawn (sizes below 1 become 1).
std::shared_ptr<engine::Texture> ToTexture(engine::Color color, int width, int height);

}  // namespace BrisvaneTools::Core::Extensions::ColorX
