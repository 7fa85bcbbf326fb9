/*
 * Checks integer and bit helpers with tables of edge cases: negative operands, zero, and both ends
 * of the int range.
 */
#include "framework/core/extensions/MasksUtility.h"
#include "framework/core/extensions/MathX.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace MX = BrisvaneTools::Core::Extensions::MathX;
namespace MU = BrisvaneTools::Core::Extensions::MasksUtility;

namespace {

TEST(MathXTest, EuclidianDivisionKeepsTheSignOfTheDividend) {
    struct Case {
        int p, d, q, r;
    };
    // Each row satisfies p = q * d + r, for example -7 = -3 * 2 - 1. A zero divisor gives quotient
    // 0 and leaves the dividend as remainder.
    const std::vector<Case> cases = {
        {7, 2, 3, 1},    {-7, 2, -3, -1}, {7, -2, -3, 1},
        {-7, -2, 3, -1}, {6, 3, 2, 0},    {INT_MIN, -1, INT_MIN, 0},  // wraps instead of trapping
        {5, 0, 0, 5},
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so an unwritten output fails.
        int r = 99;
        EXPECT_EQ(MX::EuclidianDivision(c.p, c.d, r), c.q) << c.p << "/" << c.d;
        EXPECT_EQ(r, c.r) << c.p << "/" << c.d;
    }
}

TEST(MathXTest, PgcdAndRemapAndInside) {
    EXPECT_EQ(MX::PGCD(12, 18), 6);
    EXPECT_EQ(MX::PGCD(17, 5), 1);
    EXPECT_EQ(MX::PGCD(0, 9), 9);
    EXPECT_EQ(MX::PGCD(-12, 8), 4);
    EXPECT_FLOAT_EQ(MX::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(MX::Remap(-5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 100.0f);
    // Input 50 is clamped to 10, which maps to the end of the reversed range.
    EXPECT_FLOAT_EQ(MX::Remap(50.0f, 0.0f, 10.0f, 200.0f, 100.0f), 100.0f);
    EXPECT_TRUE(MX::Inside(3, 3, 5));
    EXPECT_TRUE(MX::Inside(5.0f, 3.0f, 5.0f));
    EXPECT_FALSE(MX::Inside(6, 3, 5));
}

TEST(MathXTest, GreaterPowerOfTwoAndIndex) {
    struct Case {
        int value, power, index;
    };
    // The index is the bit position counted from 1: 1023 gives 512, its tenth bit. Zero and
    // negatives give 0 for both.
    const std::vector<Case> cases = {
        {0, 0, 0}, {-4, 0, 0}, {1, 1, 1},       {2, 2, 2},
        {3, 2, 2}, {4, 4, 3},  {1023, 512, 10}, {INT_MAX, 1 << 30, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MX::GreaterPowerOfTwoAndIndex(c.value), std::make_pair(c.power, c.index)) << c.value;
    }
}

TEST(MasksUtilityTest, MaskIndexesHighestFirst) {
    // Bits count from 1, so 5 (binary 101) gives 3 and 1, and the sign bit is 32.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {0, {}}, {1, {1}}, {5, {3, 1}}, {6, {3, 2}}, {1 << 30, {31}}, {INT_MIN | 1, {32, 1}},
    };
    for (const auto& [mask, expected] : cases) EXPECT_EQ(MU::MaskIndexes(mask), expected) << mask;
}

}  // namespace
