/*
 * Turns text into an engine colour and a colour into a plain one-colour texture. The two functions
 * share no state, so either can be used alone.
 */
#include "framework/core/extensions/ColorX.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::Extensions::ColorX {

// Text after the sixth character is ignored, so "FF8000CC" gives the same colour as "FF8000",
// while "#FF8000" is refused before it reaches the parser.
engine::Color HexToColor(std::string_view s) {
    // The first six characters are the colour; the engine's parser takes them as RRGGBB.
    const std::optional<engine::Color> parsed =
        s.size() >= 6 && s.front() != '#' ? engine::Color::FromHex(s.substr(0, 6)) : std::nullopt;
    if (!parsed) {
        engine::LogWarning("HexToColor: \"{}\" is not a six-digit hexadecimal colour!", std::string(s));
        return engine::Color::White();
    }
    return *parsed;
}

std::shared_ptr<engine::Texture> ToTexture(engine::Color color, int width, int height) {
    auto texture = std::make_shared<engine::Texture>(width, height, "ColorTexture");
    const std::uint8_t rgba[4] = {engine::Color::ToByte(color.r), engine::Color::ToByte(color.g),
                                  engine::Color::ToByte(color.b), engine::Color::ToByte(color.a)};
    std::vector<std::uint8_t>& pixels = texture->Pixels();
    // Each pixel takes four consecutive bytes in red, green, blue, alpha order, hence the step of
    // 4.
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + i);
    // Flags the new pixels for the renderer, so it comes after the fill.
    texture->MarkChanged();
    return texture;
}

}  // namespace BrisvaneTools::Core::Extensions::ColorX
