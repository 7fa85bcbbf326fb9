/*
 * Checks the two random sources: Random, which is used through static calls and keeps one shared
 * state, and SeededRandom, where each object is given its own seed. The Random tests call
 * InitState before drawing, which makes them repeatable and independent of test order. Range tests
 * draw many values and check both the limits and how well the range is covered.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"

namespace engine {
namespace {

TEST(Random, IntegerRangeIncludesMinAndExcludesMax) {
    Random::InitState(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // Five values over 2000 draws leave practically no chance of a gap, so the exact set shows
    // that -2 is reachable and 3 is not.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range returns its minimum instead of failing.
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(7, 8), 7);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so the draw needs
        // wider arithmetic.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangesAreInclusive) {
    Random::InitState(99);
    // Each starts at the opposite end, so the draws can pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
    EXPECT_NEAR(Random::OnUnitSphere().Length(), 1.0f, 1e-5f);
}

TEST(Random, SeedingRepeatsTheSequence) {
    // Mixes float and integer draws, so the test also covers the two kinds advancing the state
    // together.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(42);
    const auto first = draw();
    // Without this second seeding the next draw would continue the sequence rather than repeat it.
    Random::InitState(42);
    EXPECT_EQ(first, draw());
    Random::InitState(43);
    EXPECT_NE(first, draw());
}

// Builds a new generator on each call, so results depend on the seed and the count alone.
std::vector<int> Sequence(int seed, int n) {
    SeededRandom r(seed);
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(r.Next());
    return v;
}

TEST(SeededRandom, SameSeedSameSequence) {
    // INT_MIN is the special seed: its absolute value does not fit in an int.
    for (int seed : {0, 1, 42, -42, 161803398, INT_MAX, INT_MIN}) {
        const auto a = Sequence(seed, 200);
        EXPECT_EQ(a, Sequence(seed, 200)) << seed;
        for (int v : a) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, INT_MAX);
        }
    }
    EXPECT_NE(Sequence(1, 20), Sequence(2, 20));
    // The seed's sign is dropped by the method.
    EXPECT_EQ(Sequence(42, 20), Sequence(-42, 20));
}

TEST(SeededRandom, MatchesTheCommonSubtractiveGenerator) {
    // First draws of the widely used form of the method for these seeds.
    EXPECT_EQ(Sequence(0, 3), (std::vector<int>{1559595546, 1755192844, 1649316166}));
    EXPECT_EQ(Sequence(1, 3), (std::vector<int>{534011718, 237820880, 1002897798}));
    // This is the first integer above divided by INT_MAX: 1559595546 / 2147483647 = 0.72624...
    EXPECT_NEAR(SeededRandom(0).NextDouble(), 0.7262432699679598, 1e-12);
    EXPECT_NEAR(SeededRandom(1).NextDouble(), 0.2486685841570928, 1e-12);
}

TEST(SeededRandom, BoundedDrawsStayInRange) {
    SeededRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Next(4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        ASSERT_EQ(r.Next(1), 0);
        const int w = r.Next(-3, 3);
        ASSERT_GE(w, -3);
        ASSERT_LT(w, 3);
        const int big = r.Next(INT_MIN, INT_MAX);
        ASSERT_LT(big, INT_MAX);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 4u);
    // Zero and negative bounds both give 0, and an empty range gives its minimum.
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-5), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
}

}  // namespace
}  // namespace engine
