/*
 * Answers advertisement requests either with "nothing available" or by passing them to the
 * runtime's PlaceholderAds, depending on the constants asset. Each request first asks
 * UsesPlaceholders, so the choice is made anew per call and not stored. Callers reach the current
 * manager through Advertisement(), which reads the one shared slot that SetAdvertisement
 * exchanges.
 */
#include "sdk/advertisement/AdvertisementManager.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"
#include "sdk/advertisement/PlaceholderAds.h"

namespace BrisvaneSDK {

namespace {

// Created on first use and never left empty, because SetAdvertisement replaces nullptr with a
// fresh manager; Advertisement() relies on this when it dereferences the slot.
std::unique_ptr<AdvertisementManager>& Slot() {
    static std::unique_ptr<AdvertisementManager> manager = std::make_unique<AdvertisementManager>();
    return manager;
}

// The placeholders of the running runtime; nullptr without one.
PlaceholderAds* Placeholders() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? &PlaceholderAds::Of(*runtime) : nullptr;
}

void Answer(const ShowCallback& onDone, bool result) {
    if (onDone) onDone(result);
}

}  // namespace

bool AdvertisementManager::UsesPlaceholders() {
    const BrisvaneCustomConstants* constants = BrisvaneCustomConstants::LoadFromResources();
    return constants && constants->DevelopmentPlaceholderAds && engine::Runtime::Current();
}

bool AdvertisementManager::HasNoAds() {
    return !UsesPlaceholders();
}

void AdvertisementManager::ShowBanner(ShowCallback onDone) {
    PlaceholderAds* placeholders = UsesPlaceholders() ? Placeholders() : nullptr;
    // Read at every draw from whichever manager is in place then.
    if (placeholders) placeholders->ShowBanner([] { return Advertisement().BannerBackgroundSize(); });
    // The answer comes at once, without waiting for the banner to be drawn.
    Answer(onDone, placeholders != nullptr);
}

void AdvertisementManager::HideBanner() {
    // Find is used here, not Of, so hiding a banner that was never shown does not add the
    // placeholder system.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (PlaceholderAds* placeholders = runtime ? PlaceholderAds::Find(*runtime) : nullptr)
        placeholders->HideBanner();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    PlaceholderAds* placeholders = UsesPlaceholders() ? Placeholders() : nullptr;
    return placeholders && !placeholders->IsFullScreenShown();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return IsInterstitialAvailable();
}

void AdvertisementManager::ShowInterstitial(const std::string& placement, ShowCallback onDone) {
    // Availability implies a current runtime, which is why Placeholders() is dereferenced below
    // without a check.
    if (!IsInterstitialAvailable()) return Answer(onDone, false);
    Placeholders()->ShowFullScreen(PlaceholderAds::Kind::Interstitial, placement, std::move(onDone));
}

void AdvertisementManager::ShowRewardedVideo(const std::string& placement, ShowCallback onDone) {
    if (!IsRewardedVideoAvailable()) return Answer(onDone, false);
    Placeholders()->ShowFullScreen(PlaceholderAds::Kind::RewardedVideo, placement, std::move(onDone));
}

void AdvertisementManager::NotifyRewardedPlacement(const std::string& placement) {
    (void)placement;
}

AdvertisementManager& Advertisement() {
    return *Slot();
}

std::unique_ptr<AdvertisementManager> SetAdvertisement(std::unique_ptr<AdvertisementManager> manager) {
    if (!manager) manager = std::make_unique<AdvertisementManager>();
    // After the swap the parameter holds the previous manager, so the caller owns it; references
    // obtained earlier from Advertisement() last only as long as the caller keeps it.
    std::swap(Slot(), manager);
    return manager;
}

}  // namespace BrisvaneSDK
