/*
 * Checks how a level becomes a statistic: the level is clamped to 0 up to a last level, divided by
 * it, put through a curve, and the result placed between a low and a high value. A table of member
 * pointers runs the same cases over five getters, after MakeDistinct has given them separate
 * numbers. The remaining tests call the static LevelValue directly with awkward curves, ranges and
 * last levels.
 */
#include "game/config/PlayerStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::AnimationCurve;

namespace {

// Ties a getter to the fields it should read, so that one loop can fill those fields and work out
// the expected values.
struct Getter {
    const char* name;
    float (PlayerStats::*get)(int) const;
    float PlayerStats::*low;
    float PlayerStats::*high;
    std::int32_t PlayerStats::*last;
    AnimationCurve PlayerStats::*curve;
};

const std::vector<Getter>& Getters() {
    static const std::vector<Getter> getters = {
        {"GetSpeed", &PlayerStats::GetSpeed, &PlayerStats::MinSpeed, &PlayerStats::MaxSpeed,
         &PlayerStats::MaxSpeedLevel, &PlayerStats::SpeedCurve},
        {"GetPassRange", &PlayerStats::GetPassRange, &PlayerStats::MinPassRange, &PlayerStats::MaxPassRange,
         &PlayerStats::MaxPassRangeLevel, &PlayerStats::PassRangeCurve},
        {"GetPassForce", &PlayerStats::GetPassForce, &PlayerStats::MinPassForce, &PlayerStats::MaxPassForce,
         &PlayerStats::MaxPassForceLevel, &PlayerStats::PassForceCurve},
        {"GetShootRange", &PlayerStats::GetShootRange, &PlayerStats::MinShootRange,
         &PlayerStats::MaxShootRange, &PlayerStats::MaxShootRangeLevel, &PlayerStats::ShootRangeCurve},
        {"GetShootForce", &PlayerStats::GetShootForce, &PlayerStats::MinShootForce,
         &PlayerStats::MaxShootForce, &PlayerStats::MaxShootForceLevel, &PlayerStats::ShootForceCurve},
    };
    return getters;
}

// Every getter gets its own distinct numbers, so one reading another's fields shows.
void MakeDistinct(PlayerStats& stats) {
    float base = 1.0f;
    int last = 8;
    for (const Getter& g : Getters()) {
        // GetSpeed gets 1 to 11 with last level 8, GetPassRange 101 to 111 with 16, and so on to
        // 401 to 411 with 128 for GetShootForce.
        stats.*(g.low) = base;
        stats.*(g.high) = base + 10.0f;
        stats.*(g.last) = last;
        stats.*(g.curve) = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        base += 100.0f;
        last *= 2;
    }
}

TEST(PlayerStatsTest, GettersReadTheirOwnFieldsAndClampTheLevel) {
    PlayerStats stats;
    MakeDistinct(stats);
    for (const Getter& g : Getters()) {
        const float low = stats.*(g.low);
        const float high = stats.*(g.high);
        const int last = stats.*(g.last);
        struct Case {
            int level;
            float expected;
        };
        // For GetSpeed, level 8 / 4 = 2 gives a fraction of 0.25 and 1 + 10 * 0.25 = 3.5. The last
        // levels are multiples of 4, so these divisions are exact. Level -5 counts as 0 and level
        // 24 as 8.
        const std::vector<Case> cases = {
            {-5, low},    {0, low},         {last / 4, low + 2.5f}, {last / 2, low + 5.0f},
            {last, high}, {last * 3, high},
        };
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ((stats.*(g.get))(c.level), c.expected) << g.name << " " << c.level;
    }
}

// A last level of 0 leaves nothing to divide by, so the curve is read at 0 whatever the level: 2 +
// 10 * 0.4 = 6.
TEST(PlayerStatsTest, LastLevelZeroEvaluatesTheCurveAtZero) {
    const AnimationCurve startsHigh = AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 1.0f);
    for (int level : {-1, 0, 1, 50}) {
        EXPECT_FLOAT_EQ(PlayerStats::LevelValue(level, 2.0f, 12.0f, 0, startsHigh), 6.0f) << level;
    }
}

TEST(PlayerStatsTest, OvershootingCurvesAreCutToTheRange) {
    const AnimationCurve overshoot({{0.0f, -0.5f}, {0.5f, 1.8f}, {1.0f, 1.0f}});
    // The curve gives -0.5 here, which would be 2 - 5 = -3 without the cut.
    EXPECT_FLOAT_EQ(PlayerStats::LevelValue(0, 2.0f, 12.0f, 10, overshoot), 2.0f);
    // Level 5 of 10 reads the key at 0.5: 2 + 10 * 1.8 = 20, cut to 12.
    EXPECT_FLOAT_EQ(PlayerStats::LevelValue(5, 2.0f, 12.0f, 10, overshoot), 12.0f);
    // Covers levels below 0 and past the last one, and the stretches between the keys.
    for (int level = -3; level < 30; ++level) {
        const float v = PlayerStats::LevelValue(level, 2.0f, 12.0f, 10, overshoot);
        EXPECT_TRUE(v >= 2.0f && v <= 12.0f) << level << " " << v;
    }
}

// low + (high - low) * 1 rounds a float step past high for these pairs; the
// result still stays inside the authored range, in either direction.
TEST(PlayerStatsTest, RoundingNeverLeavesTheRange) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The third pair runs downwards, from 0.5 to about 0.143, which is why the limits below are
    // taken with min and max.
    const float pairs[][2] = {{0.7f, 12.0f / 7.0f}, {0.7f, 13.0f / 7.0f}, {0.5f, 1.0f / 7.0f}};
    for (const auto& p : pairs) {
        // With a last level of 8 these are the middle, the end and a level past the end.
        for (int level : {4, 8, 20}) {
            const float v = PlayerStats::LevelValue(level, p[0], p[1], 8, linear);
            EXPECT_GE(v, std::min(p[0], p[1])) << p[0] << ".." << p[1] << " level " << level;
            EXPECT_LE(v, std::max(p[0], p[1])) << p[0] << ".." << p[1] << " level " << level;
        }
    }
}

}  // namespace
