#include "sdk/analytics/Labels.h"

#include <cstdint>
#include <cstdlib>

namespace BrisvaneSDK {

std::string PaddedNumber(int value, int digits) {
    // Through 64 bits, so the lowest int keeps its digits.
    const std::int64_t wide = value;
    std::string text = std::to_string(wide < 0 ? -wide : wide);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string LevelLabel(int levelNumber) {
    return "Level_" + PaddedNumber(levelNumber);
}

}  // namespace BrisvaneSDK
