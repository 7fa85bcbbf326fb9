#pragma once
// Tween helper of the extension set: settle whatever is animating an object.
#include "engine/core/Object.h"

namespace BrisvaneTools::Core::Extensions::Utils {

// When tweens run on target: completes them (end values, completion callbacks),
// then kills every tween left on it, including any a completion just started.
// Returns how many tweens were completed.
int ResetTween(const engine::Object& target);

}  // namespace BrisvaneTools::Core::Extensions::Utils
