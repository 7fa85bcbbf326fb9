/*
 * Shows rewarded-video availability on an icon and a button, and drives two independent tweens:
 * the icon's stepped spin and the ring's drain. The base class's OnEnable calls one of the two
 * availability hooks, so sprite, lock and spin are set before the ring is handled. Both tweens
 * reach their image through a reference, as it may be destroyed while they run.
 */
#include "framework/ads/RewardedButtonSwitchSprite.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

void RewardedButtonSwitchSprite::OnEnable() {
    RewardedButton::OnEnable();
    if (!showProgression) {
        if (engine::Image* ring = imageProgression.Get()) ring->GetSceneObject()->SetActive(false);
    }
    // Runs after the hiding above, because StartProgression switches the ring on again.
    if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisable() {
    RewardedButton::OnDisable();
    // Cleared so that the next enable hides the ring until a progression is asked for.
    showProgression = false;
    progressionTween.Kill(false);
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    if (engine::Image* icon = image.Get()) icon->SetSpriteChoice(spriteVideoAvailable);
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
    // The spin stops before the rotation is reset; a later tween step would otherwise turn the
    // upright icon again.
    rotateTweener.Kill(false);
    rotateTweener = {};
    if (engine::Image* icon = image.Get())
        icon->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    // Fewer than one position per turn has no meaning; one keeps the icon still.
    const int steps = rotateStep > 0 ? rotateStep : 1;
    // The default 8 steps give 45 degrees each.
    const float angleStep = 360.0f / static_cast<float>(steps);
    if (engine::Image* icon = image.Get()) icon->SetSpriteChoice(spriteVideoNotAvailable);
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    if (!rotateVideoNotAvailable) return;
    engine::Image* icon = image.Get();
    if (!icon) return;
    rotateTweener.Kill(false);  // one spin at a time
    const float end = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
    const engine::Ref<engine::Image> target = icon;
    rotateTweener =
        engine::Tweens::FromTo(
            0.0f, end, rotateSpeed,
            [target, angleStep](float angle) {
                engine::Image* live = target.Get();
                if (!live) return;
                // Holds the angle at the last full step: with 45-degree steps, 100 becomes 45 *
                // floor(2.22) = 90. Floor rounds downwards, so a left turn at -10 already shows
                // -45, while a right turn at 10 still shows 0.
                const float stepped = angleStep * std::floor(angle / angleStep);
                live->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, stepped));
            })
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetTarget(*icon);
}

void RewardedButtonSwitchSprite::StartProgression(float duration) {
    ShowProgression();
    engine::Image* ring = imageProgression.Get();
    if (!ring) return;
    ring->SetFillAmount(1.0f);
    // An earlier drain would go on writing the same fill amount as the new one.
    progressionTween.Kill(false);
    const engine::Ref<engine::Image> target = ring;
    progressionTween = engine::Tweens::FromTo(1.0f, 0.0f, duration,
                                              [target](float fill) {
                                                  if (engine::Image* live = target.Get())
                                                      live->SetFillAmount(fill);
                                              })
                           .SetEase(engine::Ease::Linear)
                           .SetTarget(*ring);
}

void RewardedButtonSwitchSprite::ShowProgression() {
    showProgression = true;
    if (engine::Image* ring = imageProgression.Get()) ring->GetSceneObject()->SetActive(true);
}

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
