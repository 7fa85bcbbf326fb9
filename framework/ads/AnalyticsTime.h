#pragma once
// The session's play time: each frame adds its length, at most one second and
// never less than zero, so a suspended application or a long hitch counts as
// one second at most. Frames are measured on the runtime's monotonic clock, not
// the wall clock, so a clock or daylight-saving change adds nothing odd; the
// game's time scale has no effect.
#include "framework/core/singletons/SingletonAutoInitialize.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneTools::VuroManager::Utils {

class AnalyticsTime : public Core::DesignPatterns::SingletonAutoInitialize<AnalyticsTime> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.VuroManager.Utils.AnalyticsTime";
    static constexpr double kMaxFrameSeconds = 1.0;

    // The registered instance's play time; 0 without one.
    static float SessionPlaytime();

    void OnStart() override;

private:
    friend void DescribeAnalyticsTime(engine::TypeBuilder<AnalyticsTime>& t);
    void OnUpdate() override;
    static double ClockNow();

    double previousDateTimeNow = 0.0;  // clock seconds of the previous frame
    double timeSpan = 0.0;             // the last frame's length, seconds
    float sessionPlaytime = 0.0f;
};

}  // namespace BrisvaneTools::VuroManager::Utils
