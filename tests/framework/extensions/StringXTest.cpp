/*
 * Checks how numbers are turned into short display text, with tables that pair an input with its
 * exact string. Values below a thousand use a comma before the decimals, while abbreviated ones
 * use a point and a suffix. The numeric overloads, the string version, the suffix lookup and the
 * digit grouping are each tested on their own.
 */
#include "framework/core/extensions/StringX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SX = BrisvaneTools::Core::Extensions::StringX;

namespace {

struct FormatCase {
    double value;
    bool asDouble;  // false: rendered through the 32-bit integer or float overload
    // Read only when asDouble is false.
    bool isFloat;
    std::string expected;
};

// Small values are rounded to two decimals, but abbreviated ones are cut: 12345 gives 12.34K, and
// 999999 stays 999.99K instead of becoming 1000K. Decimals that are both zero are dropped, so 1005
// gives 1K. A double is rounded before it is abbreviated, which takes 1999.999 to 2000 and then
// 2K.
TEST(StringXTest, ToStringFormatedAbbreviatesByThousands) {
    const std::vector<FormatCase> cases = {
        {0, false, false, "0"},          {0.5, false, true, "0,5"},
        {12.345, false, true, "12,35"},  {999, false, false, "999"},
        {1000, false, false, "1K"},      {1005, false, false, "1K"},
        {1050, false, false, "1.05K"},   {1500, false, false, "1.50K"},
        {12345, false, false, "12.34K"}, {999999, false, false, "999.99K"},
        {1000000, false, false, "1M"},   {2500000000.0, true, false, "2.50B"},
        {0.001, true, false, "0"},       {0.005, true, false, "0,01"},
        {1999.999, true, false, "2K"},   {7.1, false, true, "7,1"},
    };
    for (const auto& c : cases) {
        std::string got;
        if (c.asDouble) {
            got = SX::ToStringFormated(c.value);
        } else if (c.isFloat) {
            got = SX::ToStringFormated(static_cast<float>(c.value));
        } else {
            got = SX::ToStringFormated(static_cast<int>(c.value));
        }
        EXPECT_EQ(got, c.expected) << "value " << c.value;
    }
}

TEST(StringXTest, DoublesRoundFromFifteenDigitsAndLargeValuesStayExact) {
    // 2.675 is stored just below 2.675; fifteen significant digits round it up.
    EXPECT_EQ(SX::ToStringFormated(2.675), "2,68");
    // 1e20 is 100 times 10^18, and 10^18 is the sixth power of a thousand, KQ.
    EXPECT_EQ(SX::ToStringFormated(1e20), "100KQ");
    EXPECT_EQ(SX::ToStringFormated(std::int64_t{123456789012}), "123.45B");
}

TEST(StringXTest, FormatTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "0"},
        {"7", "7"},
        {"12.5", "12,5"},
        {".25", "0,25"},
        {"1000", "1K"},
        {"1000.99", "1K"},
        {"1234567", "1.23M"},
        {"100000", "100K"},
        {"1000000000000000", "1Q"},
        {"1000000000000000000", "1KQ"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SX::Format(in), out) << in;
}

// The argument is the power of a thousand. Each full five adds a Q and the remainder picks the
// leading letter: 17 = 2 + 3 * 5 gives M followed by QQQ.
TEST(StringXTest, GetSuffixRepeatsQAboveFive) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},  {1, "K"},  {2, "M"},   {3, "B"},    {4, "T"},
        {5, "Q"}, {6, "KQ"}, {10, "QQ"}, {11, "KQQ"}, {17, "MQQQ"},
    };
    for (const auto& [k, s] : cases) EXPECT_EQ(SX::GetSuffix(k), s) << k;
}

TEST(StringXTest, SeparateThousandsGroupsFromTheRight) {
    struct Case {
        int value;
        const char* separator;
        const char* expected;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It has
    // no positive counterpart either, so its digits cannot be found by negating it as an int. The
    // minus sign takes no part in the grouping.
    const std::vector<Case> cases = {
        {1234567, ",", "1,234,567"},
        {123456, " ", "123 456"},
        {12, ",", "12"},
        {0, ",", "0"},
        {1000, ".", "1.000"},
        {-1234, ",", "-1,234"},
        {-2147483647 - 1, ",", "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(SX::SeparateThousands(c.value, c.separator), c.expected);
}

}  // namespace
