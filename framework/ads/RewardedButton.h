#pragma once
// A button that grants something after a rewarded video. While enabled it follows
// the controller's rewarded-video availability (the look is applied at enable and
// on every change); a click raises OnClickBeforeRewarded, then, when a video is
// available, asks for it and raises OnClickAfterRewarded with the result.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "framework/ads/ClickAfterRewardedEvent.h"

namespace BrisvaneTools::VuroManager {
class Advertisement;
}

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

class RewardedButton : public engine::Behaviour {
public:
    static constexpr const char* FullTypeName =
        "BrisvaneTools.VuroManager.Advertisements.RewardedButtons.RewardedButton";

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClick();
    virtual void OnRewardedVideoAvailable() = 0;
    virtual void OnRewardedVideoNotAvailable() = 0;

    void DebugOnRewardedVideoAvailable() { OnRewardedVideoAvailable(); }
    void DebugOnRewardedVideoNotAvailable() { OnRewardedVideoNotAvailable(); }

    std::string rewardedPlacement = "Undefined";
    engine::EventList<> OnClickBeforeRewarded;
    ClickAfterRewardedEvent OnClickAfterRewarded;

private:
    // The controller this button subscribed to, so it leaves the same lists.
    engine::Ref<Advertisement> m_subscribedTo;
};

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
