#pragma once
#include <vector>

namespace BrisvaneTools::Core::Extensions::MasksUtility {

// Positions (counted from 1) of the set bits, highest first; all 32 bits of a
// negative mask count. Empty for 0.
std::vector<int> MaskIndexes(int mask);

}  // namespace BrisvaneTools::Core::Extensions::MasksUtility
