#pragma once
// A yes/no panel whose no button appears only after a delay in real time, so a
// paused game (time scale 0) still offers it; the fade-in itself follows game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/tween/Tween.h"
#include "framework/ads/ClickAfterRewardedEvent.h"

namespace engine {
class CanvasGroup;
}

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

class ButtonYesNoRewarded : public engine::Behaviour {
public:
    static constexpr const char* FullTypeName =
        "BrisvaneTools.VuroManager.Advertisements.RewardedButtons.ButtonYesNoRewarded";
    static constexpr float kFadeInSeconds = 0.25f;

    void OnEnable() override;
    void OnDisable() override;

    void OnClickNo() { OnNo.Invoke(); }
    void OnClickYesBeforeRewarded() { OnYesBeforeRewarded.Invoke(); }
    void OnClickYesAfterRewarded(bool value) { OnYesAfterRewarded.Invoke(value); }

    engine::Ref<engine::CanvasGroup> noButtonGroup;
    float noButtonDelay = 1.0f;
    engine::EventList<> OnNo;
    engine::EventList<> OnYesBeforeRewarded;
    ClickAfterRewardedEvent OnYesAfterRewarded;

private:
    engine::Tween m_reveal;
};

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
