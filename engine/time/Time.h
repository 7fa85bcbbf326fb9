#pragma once

#include <cstdint>

namespace engine {

class TimeKeeper;

// Static view of the running game's clocks (the runtime registers its TimeKeeper). With no
// runtime, everything reads as zero and the scale as 1.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static std::int64_t FrameCount();
    // Game time of the last fixed step begun, and whether one is running now.
    static double FixedTime();
    static bool InFixedStep();

    static TimeKeeper* Current();
    static void SetCurrent(TimeKeeper* keeper);
};

}  // namespace engine
