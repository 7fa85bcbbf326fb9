/*
 * Checks the list helpers: shuffling, random picks with and without a seed, and set-like adding
 * and removing, then the random range and rotation helpers. Seeded calls must repeat exactly, and
 * one test pins their results value by value. Calls without a seed are held only to properties
 * such as staying in range or being a permutation.
 */
#include "framework/core/extensions/ListX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "framework/core/extensions/QuaternionX.h"
#include "framework/core/extensions/VectorX.h"

namespace LX = BrisvaneTools::Core::Extensions::ListX;
namespace Ext = BrisvaneTools::Core::Extensions;

namespace {

// The values equal their indices, so a picked item also tells which index was drawn.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ListXTest, SeededShuffleIsARepeatablePermutation) {
    const std::vector<int> original = Iota(20);
    std::vector<int> a = original;
    std::vector<int> b = original;
    LX::Shuffle(a, 42);
    LX::Shuffle(b, 42);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));
    std::vector<int> c = original;
    LX::Shuffle(c, 43);
    EXPECT_NE(a, c);
    std::vector<int> clock = original;
    // Without a seed the order is not predictable, so only the contents are checked.
    LX::Shuffle(clock);
    EXPECT_TRUE(std::is_permutation(clock.begin(), clock.end(), original.begin()));
}

TEST(ListXTest, ShuffleRandomItemVisitsEveryElementOncePerRun) {
    for (int count : {1, 2, 3, 5, 8}) {
        const std::vector<int> list = Iota(count);
        std::vector<std::vector<int>> runs;
        // Consecutive numbers are split into runs as long as the list. Starting at -1 covers
        // negative numbers: for five items that run is -5 to -1, and it must still visit each item
        // once.
        for (int run = -1; run < 6; ++run) {
            std::vector<int> seen;
            for (int i = 0; i < count; ++i) seen.push_back(LX::ShuffleRandomItem(list, run * count + i));
            EXPECT_TRUE(std::is_permutation(seen.begin(), seen.end(), list.begin()))
                << count << " run " << run;
            runs.push_back(seen);
        }
        // Short lists have few orders, so a repeat there proves nothing. From five items on, the
        // seven runs must not all share one order.
        if (count >= 5) {
            EXPECT_GT(std::set<std::vector<int>>(runs.begin(), runs.end()).size(), 1u) << count;
        }
    }
    const std::vector<std::string> three = {"a", "b", "c"};
    const std::set<std::string> picked = {LX::ShuffleRandomItem(three, 0), LX::ShuffleRandomItem(three, 1),
                                          LX::ShuffleRandomItem(three, 2)};
    EXPECT_EQ(picked.size(), 3u);
}

// The exact draws per seed, so a change of generator, draw or swap order is caught. The
// subtractive generator folds a seed into 0..2^31-2 by its absolute value modulo 2^31-1: the
// smallest 32-bit integer counts as the largest, and both as 0.
TEST(ListXTest, SeededShuffleAndPicksKeepTheirExactOrderPerSeed) {
    struct Case {
        int seed;
        std::vector<int> shuffledTen;
        int indexOfSeven;
        int indexOfHundred;
        int shuffledPickOfSeven;
    };
    // The rows for the smallest and largest integer repeat the shuffle and both indices of seed 0,
    // to which they fold. Their last column differs because ShuffleRandomItem also takes a
    // position in a run from the number: for seven items, -7 is the first position of run -1.
    const std::vector<Case> cases = {
        {0, {0, 4, 5, 8, 2, 1, 3, 6, 9, 7}, 5, 72, 6},
        {1, {6, 8, 4, 1, 9, 7, 5, 3, 0, 2}, 1, 24, 1},
        {42, {9, 0, 4, 2, 5, 7, 3, 8, 1, 6}, 4, 66, 0},
        {-7, {4, 1, 8, 6, 9, 2, 0, 5, 7, 3}, 2, 38, 4},
        {std::numeric_limits<int>::min(), {0, 4, 5, 8, 2, 1, 3, 6, 9, 7}, 5, 72, 4},
        {std::numeric_limits<int>::max(), {0, 4, 5, 8, 2, 1, 3, 6, 9, 7}, 5, 72, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::vector<int> ten = Iota(10);
        LX::Shuffle(ten, c.seed);
        EXPECT_EQ(ten, c.shuffledTen);
        EXPECT_EQ(LX::RandomIndex(Iota(7), c.seed), c.indexOfSeven);
        EXPECT_EQ(LX::RandomIndex(Iota(100), c.seed), c.indexOfHundred);
        EXPECT_EQ(LX::ShuffleRandomItem(Iota(7), c.seed), c.shuffledPickOfSeven);
    }
}

TEST(ListXTest, RandomPicksStayInRangeAndSeedsRepeat) {
    // Fixes the shared generator's state, so the 200 draws without a seed are the same each time
    // and reaching all four items does not depend on luck.
    engine::Random::InitState(7);
    const std::vector<int> list = Iota(4);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int index = LX::RandomIndex(list);
        ASSERT_TRUE(index >= 0 && index < 4);
        seen.insert(LX::RandomItem(list));
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int seed : {0, 1, 99, 123456}) {
        const int index = LX::RandomIndex(list, seed);
        EXPECT_TRUE(index >= 0 && index < 4);
        EXPECT_EQ(LX::RandomIndex(list, seed), index);
        // With the same seed, RandomItem must return the element at the index that RandomIndex
        // gives.
        EXPECT_EQ(LX::RandomItem(list, seed), list[static_cast<size_t>(index)]);
    }
}

TEST(ListXTest, EmptyListsThrowTheOutOfRangeError) {
    const std::vector<int> empty;
    // Accepts only std::out_of_range with this exact text; another exception type leaves the
    // helper and fails the test.
    const auto expectThrow = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Can't get a random item from an empty list !");
        }
    };
    expectThrow([&] { LX::RandomIndex(empty); });
    expectThrow([&] { LX::RandomItem(empty); });
    expectThrow([&] { LX::RandomIndex(empty, 3); });
    expectThrow([&] { LX::RandomItem(empty, 3); });
    expectThrow([&] { LX::ShuffleRandomItem(empty, 3); });
    // Unlike the random picks, these report an empty list by returning null, so callers must test
    // before dereferencing.
    EXPECT_EQ(LX::FirstItem(empty), nullptr);
    EXPECT_EQ(LX::LastItem(empty), nullptr);
}

TEST(ListXTest, SetLikeAddAndRemove) {
    std::vector<int> list = {1, 2, 2, 3};
    EXPECT_EQ(*LX::FirstItem(list), 1);
    EXPECT_EQ(*LX::LastItem(list), 3);
    LX::AddIfNotContains(list, 2);
    LX::AddIfNotContains(list, std::vector<int>{4, 1, 5});
    // The pair of 2s already in the list stays: adding checks only the new value. From {4, 1, 5}
    // only 4 and 5 are appended, in that order.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 4, 5}));
    LX::RemoveIfContains(list, 2);
    LX::RemoveIfContains(list, std::vector<int>{9, 5, 2});
    // After both removals no 2 is left and 5 is gone too, while the absent 9 changes nothing.
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4}));
}

TEST(RandomHelpersTest, RangesAndRotations) {
    engine::Random::InitState(11);
    for (int i = 0; i < 100; ++i) {
        const float v = Ext::VectorX::RandomRange({2.0f, 3.0f});
        // Both ends of the range are accepted.
        ASSERT_TRUE(v >= 2.0f && v <= 3.0f);
    }
    const engine::Quaternion a = engine::Quaternion::Euler(0, 10, 0);
    // The last argument is a tolerance in degrees: 10 against 14 differs by 4 and passes, 10
    // against 16 differs by 6 and does not.
    EXPECT_TRUE(Ext::QuaternionX::IsEqualTo(a, engine::Quaternion::Euler(0, 14, 0), 5.0f));
    EXPECT_FALSE(Ext::QuaternionX::IsEqualTo(a, engine::Quaternion::Euler(0, 16, 0), 5.0f));
    const engine::Quaternion r = Ext::QuaternionX::RandomQuaternion();
    // The dot product with itself is the squared length, so this checks for a unit quaternion.
    EXPECT_NEAR(engine::Quaternion::Dot(r, r), 1.0f, 1e-4f);
}

}  // namespace
