#pragma once
// Number formatting with thousands suffixes ("1.05K", "2.50B") and digit grouping.
#include <cstdint>
#include <string>
#include <string_view>

namespace BrisvaneTools::Core::Extensions::StringX {

// Abbreviated text of a value: rendered with at most two decimals (rounded, no
// leading zero, zero as empty text), then shortened by Format.
std::string ToStringFormated(int value);
std::string ToStringFormated(std::int64_t value);
std::string ToStringFormated(float value);
std::string ToStringFormated(double value);

// Abbreviates an already rendered non-negative number: four or more integer digits
// become the leading group, two more digits unless they are "00", and a suffix.
// Below one thousand the decimal separator becomes a comma.
std::string Format(std::string_view number);

// "K", "M", "B", "T", "Q" for 1..5; above that the suffix of k - 5 followed by "Q".
// Empty below 1.
std::string GetSuffix(int numberOfThousands);

// Digits grouped by three from the right with separator between groups; a minus
// sign stays in front of the first group.
std::string SeparateThousands(int value, std::string_view separator);

}  // namespace BrisvaneTools::Core::Extensions::StringX
