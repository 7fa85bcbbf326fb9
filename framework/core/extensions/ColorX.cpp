#include "framework/core/extensions/ColorX.h"

#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::Extensions::ColorX {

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

}  // namespace BrisvaneTools::Core::Extensions::ColorX
