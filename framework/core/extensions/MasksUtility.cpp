/*
 * Lists the set bits of a mask from the top down: 5 (binary 101) gives 3, then 1.
 */
#include "framework/core/extensions/MasksUtility.h"

#include <cstdint>

namespace BrisvaneTools::Core::Extensions::MasksUtility {

std::vector<int> MaskIndexes(int mask) {
    std::vector<int> indexes;
    // Unsigned, so that testing bit 31 does not involve the sign.
    const auto bits = static_cast<std::uint32_t>(mask);
    for (int bit = 31; bit >= 0; --bit) {
        if (bits & (std::uint32_t{1} << bit)) indexes.push_back(bit + 1);
    }
    return indexes;
}

}  // namespace BrisvaneTools::Core::Extensions::MasksUtility
