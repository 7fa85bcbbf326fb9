/*
 * Turns a merge level into a speed, range or force by running it through a response curve between
 * two authored ends; the getters differ only in the fields they pass to LevelValue.
 */
#include "game/config/PlayerStats.h"

#include <algorithm>

#include "engine/math/Mathf.h"

float PlayerStats::LevelValue(int level, float low, float high, int lastLevel,
                              const engine::AnimationCurve& curve) {
    // With the default speed fields, level 8 of 16 gives t = 0.5, the linear curve returns 0.5 and
    // the speed is 4.5. A last level of 0 always yields the start of the curve. Taking min and max
    // below also allows low to be greater than high.
    const float t = lastLevel == 0 ? 0.0f
                                   : engine::Mathf::InverseLerp(0.0f, static_cast<float>(lastLevel),
                                                                static_cast<float>(level));
    const float v = engine::Mathf::Lerp(low, high, curve.Evaluate(t));
    // low + (high - low) * v can round a step past either end (far apart values,
    // v = 1): the result stays inside the authored range.
    return engine::Mathf::Clamp(v, std::min(low, high), std::max(low, high));
}

float PlayerStats::GetSpeed(int level) const {
    return LevelValue(level, MinSpeed, MaxSpeed, MaxSpeedLevel, SpeedCurve);
}
float PlayerStats::GetPassRange(int level) const {
    return LevelValue(level, MinPassRange, MaxPassRange, MaxPassRangeLevel, PassRangeCurve);
}
float PlayerStats::GetPassForce(int level) const {
    return LevelValue(level, MinPassForce, MaxPassForce, MaxPassForceLevel, PassForceCurve);
}
float PlayerStats::GetShootRange(int level) const {
    return LevelValue(level, MinShootRange, MaxShootRange, MaxShootRangeLevel, ShootRangeCurve);
}
float PlayerStats::GetShootForce(int level) const {
    return LevelValue(level, MinShootForce, MaxShootForce, MaxShootForceLevel, ShootForceCurve);
}
