/*
 * Hides the no button's group on enable and leaves its return to a delayed call, whose handle
 * OnDisable uses to cancel it.
 */
#include "framework/ads/ButtonYesNoRewarded.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

void ButtonYesNoRewarded::OnEnable() {
    engine::CanvasGroup* group = noButtonGroup.Get();
    if (!group) return;
    // Alpha zero alone would leave an invisible button that still takes clicks.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.0f);
    // The group may be destroyed during the delay, so the call holds a reference and looks it up
    // again.
    const engine::Ref<engine::CanvasGroup> target = group;
    m_reveal = engine::Tweens::DelayedCall(noButtonDelay,
                                           [target] {
                                               engine::CanvasGroup* live = target.Get();
                                               if (!live) return;
                                               engine::Tweens::Fade(*live, 1.0f, kFadeInSeconds);
                                               // Input opens as the fade starts, not when it ends.
                                               live->SetInteractable(true);
                                               live->SetBlocksRaycasts(true);
                                           })
                   .SetTimeMode(engine::TweenTime::Real)
                   .SetTarget(*group);
}

void ButtonYesNoRewarded::OnDisable() {
    // A panel closed before its delay does not reveal its no button later.
    m_reveal.Kill(false);
}

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
