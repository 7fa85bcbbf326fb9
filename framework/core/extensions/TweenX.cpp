/*
 * Brings an object's running tweens to their end state and then clears them.
 */
#include "framework/core/extensions/TweenX.h"

#include "engine/tween/Tweens.h"

namespace BrisvaneTools::Core::Extensions::Utils {

int ResetTween(const engine::Object& target) {
    if (!engine::Tweens::IsTweening(target)) return 0;
    const int completed = engine::Tweens::Complete(target);
    // Runs after Complete, whose count is already saved.
    engine::Tweens::Kill(target);
    return completed;
}

}  // namespace BrisvaneTools::Core::Extensions::Utils
