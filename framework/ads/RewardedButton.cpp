/*
 * Ties a button to the advertisement controller's rewarded-video state and to the result of the
 * video it asks for. OnEnable calls the subclass hook for the present state and then subscribes
 * both hooks; OnDisable takes them off the same controller.
 */
#include "framework/ads/RewardedButton.h"

#include "framework/ads/Advertisement.h"

namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons {

namespace {

using Handler = Advertisement::Callbacks::Handler;

// Adding and removing each build a new handler, so removal depends on handlers bound to the same
// button and method comparing equal.
Handler AvailableHandler(RewardedButton& button) {
    return Handler::Bind(engine::Ref<RewardedButton>(&button), &RewardedButton::OnRewardedVideoAvailable);
}

Handler NotAvailableHandler(RewardedButton& button) {
    return Handler::Bind(engine::Ref<RewardedButton>(&button), &RewardedButton::OnRewardedVideoNotAvailable);
}

}  // namespace

void RewardedButton::OnEnable() {
    Advertisement* controller = Advertisement::Instance();
    if (!controller) return;  // shutting down: no controller to follow
    if (controller->IsRewardedVideoAvailable()) {
        OnRewardedVideoAvailable();
    } else {
        OnRewardedVideoNotAvailable();
    }
    controller->ProposeRewardedVideo(rewardedPlacement);
    controller->OnRewardedVideoAvailable.Add(AvailableHandler(*this));
    controller->OnRewardedVideoNotAvailable.Add(NotAvailableHandler(*this));
    m_subscribedTo = controller;
}

void RewardedButton::OnDisable() {
    if (Advertisement* controller = m_subscribedTo.Get()) {
        controller->OnRewardedVideoAvailable.Remove(AvailableHandler(*this));
        controller->OnRewardedVideoNotAvailable.Remove(NotAvailableHandler(*this));
    }
    m_subscribedTo.Reset();
}

void RewardedButton::OnClick() {
    OnClickBeforeRewarded.Invoke();
    Advertisement* controller = Advertisement::Instance();
    // The before-click listeners have already run here; without a video, OnClickAfterRewarded is
    // not raised.
    if (!controller || !controller->IsRewardedVideoAvailable()) return;
    // The button may be destroyed while the video plays; the result is then dropped.
    const engine::Ref<RewardedButton> self = this;
    controller->ShowRewardedVideo(rewardedPlacement, [self](bool result) {
        if (RewardedButton* live = self.Get()) live->OnClickAfterRewarded.Invoke(result);
    });
}

}  // namespace BrisvaneTools::VuroManager::Advertisements::RewardedButtons
