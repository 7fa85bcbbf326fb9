#pragma once
// The concrete rewarded button: the icon shows whether a video is available, the
// button is locked while none is, the icon can spin in steps while waiting, and a
// progress ring can drain over a few seconds.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/SpriteByName.h"
#include "engine/tween/Tween.h"
#include "framework/ads/RewardedButton.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

enum class RotationDirections : std::int32_t { Right = 0, Left = 1 };

class RewardedButtonSwitchSprite : public RewardedButton {
public:
    static constexpr const char* FullTypeName =
        "BrisvaneTools.VuroManager.Advertisements.RewardedButtons.RewardedButtonSwitchSprite";

    void OnEnable() override;
    void OnDisable() override;
    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;

    void StartProgression(float duration);
    void ShowProgression();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::SpriteByName spriteVideoAvailable;
    engine::SpriteByName spriteVideoNotAvailable;
    bool rotateVideoNotAvailable = false;
    engine::Tween rotateTweener;
    float rotateSpeed = 1.0f;
    std::int32_t rotateStep = 8;
    RotationDirections rotationDirection = RotationDirections::Right;
    engine::Ref<engine::Image> imageProgression;
    bool autoProgression = false;
    float autoProgressionDuration = 3.0f;
    engine::Tween progressionTween;
    bool showProgression = false;
};

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
