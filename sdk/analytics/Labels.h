#pragma once
// Event labels: numbers written with at least `digits` digits, zero-filled after
// the sign ("0007", "-0005", "12345").
#include <string>

namespace BrisvaneSDK {

std::string PaddedNumber(int value, int digits = 4);
// "Level_" and the padded level number.
std::string LevelLabel(int levelNumber);

}  // namespace BrisvaneSDK
