/*
 * Measures elapsed game time against a duration, as a yes or no and as a fraction.
 */
#include "framework/core/extensions/TimeX.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace BrisvaneTools::Core::Extensions::TimeX {

bool IsTimeUp(double startTime, double duration) {
    return duration <= engine::Time::GameTime() - startTime;
}

float TimeProgression(double startTime, double duration) {
    // Avoids dividing by zero; a NaN duration also counts as finished.
    if (!(duration > 0.0)) return 1.0f;
    return engine::Mathf::Clamp01(static_cast<float>((engine::Time::GameTime() - startTime) / duration));
}

}  // namespace BrisvaneTools::Core::Extensions::TimeX
