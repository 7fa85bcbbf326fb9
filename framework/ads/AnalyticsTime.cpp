/*
 * Adds up the session's playtime from clock differences between updates; OnStart sets the first
 * reference point, and SessionPlaytime gives 0 without an instance.
 */
#include "framework/ads/AnalyticsTime.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace BrisvaneTools::VuroManager::Utils {

float AnalyticsTime::SessionPlaytime() {
    const AnalyticsTime* time = Instance();
    return time ? time->sessionPlaytime : 0.0f;
}

double AnalyticsTime::ClockNow() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->GetClock().Now() : 0.0;
}

void AnalyticsTime::OnStart() {
    previousDateTimeNow = ClockNow();
}

void AnalyticsTime::OnUpdate() {
    const double now = ClockNow();
    timeSpan = now - previousDateTimeNow;
    previousDateTimeNow = now;
    // A clock set back adds nothing, and a long pause adds at most kMaxFrameSeconds.
    sessionPlaytime += static_cast<float>(std::clamp(timeSpan, 0.0, kMaxFrameSeconds));
}

}  // namespace BrisvaneTools::VuroManager::Utils
