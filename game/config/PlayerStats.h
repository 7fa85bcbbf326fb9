#pragma once
// Movement and ball-skill values of one kind of player, growing with its merge
// level along response curves. Read-only configuration.
#include <cstdint>

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"

class PlayerStats : public engine::Asset {
public:
    float RotationSpeed = 360.0f;
    float MinSpeed = 3.0f;
    float MaxSpeed = 6.0f;
    std::int32_t MaxSpeedLevel = 16;
    engine::AnimationCurve SpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float BallInteractRange = 0.6f;
    float BallFocusRange = 6.0f;
    float MinPassRange = 4.0f;
    float MaxPassRange = 10.0f;
    std::int32_t MaxPassRangeLevel = 16;
    engine::AnimationCurve PassRangeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float MinPassForce = 6.0f;
    float MaxPassForce = 12.0f;
    std::int32_t MaxPassForceLevel = 16;
    engine::AnimationCurve PassForceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float MinShootRange = 5.0f;
    float MaxShootRange = 12.0f;
    std::int32_t MaxShootRangeLevel = 16;
    engine::AnimationCurve ShootRangeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float MinShootForce = 8.0f;
    float MaxShootForce = 16.0f;
    std::int32_t MaxShootForceLevel = 16;
    engine::AnimationCurve ShootForceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // low + (high - low) * clamp01(curve(t)), t = level / last level clamped to
    // 0..1 (0 when the last level is 0): never outside low..high.
    float GetSpeed(int level) const;
    float GetPassRange(int level) const;
    float GetPassForce(int level) const;
    float GetShootRange(int level) const;
    float GetShootForce(int level) const;

    static float LevelValue(int level, float low, float high, int lastLevel,
                            const engine::AnimationCurve& curve);
};
