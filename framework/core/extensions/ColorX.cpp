#include "framework/core/extensions/ColorX.h"

#include <string>

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::Extensions::ColorX {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color HexToColor(std::string_view s) {
  int bytes[3] = {0, 0, 0};
  bool valid = s.size() >= 6;
  for (int i = 0; valid && i < 3; ++i) {
    const int hi = HexDigit(s[static_cast<size_t>(2 * i)]);
    const int lo = HexDigit(s[static_cast<size_t>(2 * i + 1)]);
    valid = hi >= 0 && lo >= 0;
    bytes[i] = hi * 16 + lo;
  }
  if (!valid) {
    engine::LogWarning("HexToColor: \"{}\" is not a six-digit hexadecimal colour!", std::string(s));
    return engine::Color::White();
  }
  return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

}  // namespace BrisvaneTools::Core::Extensions::ColorX
