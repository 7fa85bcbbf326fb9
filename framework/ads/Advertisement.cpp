/*
 * Runs the game's banner, interstitial and rewarded requests against the SDK, and shows
 * interstitials automatically on a timer. Initialize sets the clocks that the per-frame update
 * works from: each update may refresh the availability flags, then ManageAutoAds decides from
 * those flags and m_lastAdsAt whether to start a countdown or request an ad. The request's
 * completion clears the in-progress flags and restarts the interval. Banner calls change
 * m_isBannerDisplayed first and then pass the resulting height to the safe area through
 * AdvertisementLinks.
 */
#include "framework/ads/Advertisement.h"

#include <algorithm>
#include <utility>

#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "framework/ads/AdvertisementLinks.h"
#include "framework/core/extensions/BuildSetting.h"
#include "framework/core/extensions/Device.h"
#include "framework/core/extensions/TimeX.h"
#include "sdk/advertisement/AdvertisementManager.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"

namespace BrisvaneTools::VuroManager {

namespace {

using Core::Extensions::BuildSetting;
using Core::Extensions::BuildTypes;

bool s_reportedMissingConstants = false;

// A completion that runs at most once, whatever the SDK does with it.
BrisvaneSDK::ShowCallback Once(std::function<void(bool)> callback) {
    // The function sits behind a shared pointer because std::function may be copied: every copy of
    // the returned callback then uses up the same single call.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(callback));
    return [pending](bool result) {
        // Emptied before the call, so a completion that triggers itself again finds nothing to
        // run. The explicit nullptr is needed because a moved-from std::function has an
        // unspecified value.
        std::function<void(bool)> call = std::move(*pending);
        *pending = nullptr;
        if (call) engine::CallGameCode("advertisement completion", [&] { call(result); });
    };
}

}  // namespace

// ---- life cycle ----

void Advertisement::OnCreate() {
    Singleton<Advertisement>::OnCreate();
    // SetAutoAds reads the class-wide flag, so the component's setting must be copied over before
    // Initialize can run.
    autoAdsForceNoSleep = m_autoAdsForceNoSleep;
    debugEnableLog = false;
    debugNoAds = false;
    // With no build setting, both debug flags stay false, the same as for SoftLaunch and Launch.
    if (const BuildSetting* settings = BuildSetting::Instance()) {
        switch (settings->BuildType()) {
            case BuildTypes::Development:
                debugEnableLog = true;
                break;
            case BuildTypes::UA:
                debugNoAds = true;
                break;
            case BuildTypes::SoftLaunch:
            case BuildTypes::Launch:
                break;
        }
    }
}

void Advertisement::OnStart() {
    if (m_autoInitAtStart) Initialize();
}

void Advertisement::Initialize() {
    AdvertisementLinks::Current().subscribeToConsole(*this);

    BrisvaneSDK::BrisvaneCustomConstants* constants =
        BrisvaneSDK::BrisvaneCustomConstants::LoadFromResources();
    // Stored even when null; the delay then keeps the value it already had.
    m_brisvaneCustomConstants = constants;
    if (constants) {
        m_brisvaneInterstitialDelay = constants->InterstitialDelay;
    } else if (!s_reportedMissingConstants) {
        s_reportedMissingConstants = true;
        engine::LogWarning("{}No {} in the resources: the interstitial delay stays {} s!", LogPrefix,
                           BrisvaneSDK::BrisvaneCustomConstants::ResourceName, m_brisvaneInterstitialDelay);
    }

    // Counting starts here, so the first automatic interstitial comes at least one full interval
    // after Initialize.
    m_lastAdsAt = AdsTime();
    m_lastCheckTime = AdsTime();
    m_isCountdownStarted = false;
    if (m_showBannerAtStart) DelayedCall(m_showBannerAtStartDelay, [this] { ShowBanner(false); });
    if (m_autoAdsEnable) SetAutoAds(true);
}

void Advertisement::OnUpdate() {
    // The flags are refreshed before ManageAutoAds runs, so an ad found in this frame can be used
    // in the same frame.
    if (Core::Extensions::TimeX::IsTimeUp(m_lastCheckTime, m_checkAdsAvailablityEvery)) {
        CheckInterstitialAvailablity();
        CheckRewardVideoAvailablity();
        m_lastCheckTime = AdsTime();
    }
    ManageAutoAds();
}

void Advertisement::OnApplicationFocus(bool focused) {
    // Regaining focus restarts the interval, so time counted before the switch does not bring up
    // an ad on return.
    if (focused) m_lastAdsAt = AdsTime();
}

// ---- availability ----

void Advertisement::Raise(const Callbacks& callbacks, const char* name) const {
    callbacks.Invoke(typeid(Advertisement), name);
}

void Advertisement::Poll(bool answer, bool& flag, const char* kind, const Callbacks& available,
                         const Callbacks& notAvailable, const char* availableName,
                         const char* notAvailableName) {
    // The flags start as false, so a first answer of "not available" raises nothing. The flag is
    // stored before the callbacks run, so a handler that asks IsInterstitialAvailable or
    // IsRewardedVideoAvailable gets the new answer.
    if (answer == flag) return;
    flag = answer;
    AdsManagerDebug(std::string("[") + kind + "] " + (answer ? "Available" : "Not Available"));
    if (answer) {
        Raise(available, availableName);
    } else {
        Raise(notAvailable, notAvailableName);
    }
}

void Advertisement::CheckInterstitialAvailablity() {
    Poll(BrisvaneSDK::Advertisement().IsInterstitialAvailable(), m_isInterstitialAvailable, "Interstitial",
         OnInterstitialAvailable, OnInterstitialNotAvailable, "OnInterstitialAvailable",
         "OnInterstitialNotAvailable");
}

void Advertisement::CheckRewardVideoAvailablity() {
    Poll(BrisvaneSDK::Advertisement().IsRewardedVideoAvailable(), m_isRewardedVideoAvailable, "Rewarded",
         OnRewardedVideoAvailable, OnRewardedVideoNotAvailable, "OnRewardedVideoAvailable",
         "OnRewardedVideoNotAvailable");
}

// ---- automatic interstitials ----

void Advertisement::ManageAutoAds() {
    // Both the component setting and the SetAutoAds switch must be on. autoAdsDisplayed blocks a
    // second request until the first one completes.
    if (!m_autoAdsEnable || !autoAds || autoAdsDisplayed || !m_isInterstitialAvailable) return;
    // The longer of the two delays wins: m_autoAdsEvery = 30 with an SDK delay of 45 gives 45 s.
    const float interval = static_cast<float>(std::max(m_autoAdsEvery, m_brisvaneInterstitialDelay));
    const float now = AdsTime();

    // The preview starts half a second earlier than the countdown needs. With an interval of 30
    // and a countdown of 5, it is due once 24.5 s have passed since m_lastAdsAt, and the ad once
    // 30 s have.
    const float countdownAt = m_lastAdsAt + interval - static_cast<float>(m_autoAdsCountdown) - 0.5f;
    if (m_autoAdsPreview && !m_isCountdownStarted && now > countdownAt) {
        engine::Log("{}", now - countdownAt);
        // Set before the menu is tried, so a missing menu is not asked for again every frame; the
        // ad's completion clears it.
        m_isCountdownStarted = true;
        if (!AdvertisementLinks::Current().showCountdown(m_autoAdsCountdown) && !m_reportedNoCountdownMenu) {
            m_reportedNoCountdownMenu = true;
            engine::LogWarning("{}No countdown menu (AutoAdsMenu) to show: the countdown is skipped!",
                               LogPrefix);
        }
    }

    if (now > m_lastAdsAt + interval) {
        // Must be set before the request, because ShowInterstitial can run the completion before
        // it returns; set afterwards, the flag would stay true and block later ads.
        autoAdsDisplayed = true;
        // The completion may arrive after this component is gone, so it goes through a Ref and
        // checks it. m_lastAdsAt is static and can be written either way, whether or not an ad was
        // shown.
        const engine::Ref<Advertisement> self = this;
        ShowInterstitial(m_autoAdsPlacement, [self](bool) {
            if (Advertisement* live = self.Get()) {
                live->autoAdsDisplayed = false;
                live->m_isCountdownStarted = false;
            }
            m_lastAdsAt = AdsTime();
        });
    }
}

void Advertisement::SetAutoAds(bool value) {
    // A missing menu manager costs only the countdown: the switch below is still set, and the
    // warning is logged once per component.
    if (!AdvertisementLinks::Current().registerMenuTemplate(m_autoAdsMenuRef) && !m_reportedNoMenuManager) {
        m_reportedNoMenuManager = true;
        engine::LogWarning("{}No menu manager to register the countdown menu with: it is skipped!",
                           LogPrefix);
    }
    autoAds = value;
    if (!value) {
        // Switching off hands the screen back to the system timeout, whatever autoAdsForceNoSleep
        // says.
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::System);
    } else if (autoAdsForceNoSleep) {
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::Never);
    }
}

// ---- banner ----

float Advertisement::BannerHeightPixels() {
    // One density-independent unit is one pixel at 160 dpi, so a 320 dpi screen gives 320 / 160 *
    // 90 = 180 pixels.
    return Core::Extensions::Device::ResolutionDpi() / 160.0f * 90.0f;
}

void Advertisement::ShowBanner(bool force) {
    BrisvaneSDK::AdvertisementManager& sdk = BrisvaneSDK::Advertisement();
    if (debugNoAds || sdk.HasNoAds()) return;
    // force repeats the SDK request for a banner that is already marked as shown. Without it the
    // request is skipped, but the safe area and the callbacks are still refreshed below.
    if (!m_isBannerDisplayed || force) {
        AdsManagerDebug("[Banner] Show");
        sdk.ShowBanner();
        m_isBannerDisplayed = true;
    }
    UpdateSafeArea(m_isBannerDisplayed);
}

void Advertisement::HideBanner() {
    BrisvaneSDK::AdvertisementManager& sdk = BrisvaneSDK::Advertisement();
    if (debugNoAds || sdk.HasNoAds()) return;
    if (m_isBannerDisplayed) {
        AdsManagerDebug("[Banner] Hide");
        sdk.HideBanner();
        m_isBannerDisplayed = false;
    }
    UpdateSafeArea(m_isBannerDisplayed);
}

void Advertisement::UpdateSafeArea(bool ignored) {
    (void)ignored;
    // The parameter plays no part; the state comes from m_isBannerDisplayed, so callers must
    // update that first.
    if (m_isBannerDisplayed) {
        AdsManagerDebug("[Banner] Shown");
        Raise(OnBannerDisplayed, "OnBannerDisplayed");
        const float height = BannerHeightPixels();
        BrisvaneSDK::Advertisement().SetBannerBackgroundSize(height);
        AdvertisementLinks::Current().adsHeightChanged(height);
    } else {
        AdsManagerDebug("[Banner] Hidden");
        Raise(OnBannerNotDisplayed, "OnBannerNotDisplayed");
        AdvertisementLinks::Current().adsHeightChanged(0.0f);
    }
}

// ---- show requests ----

void Advertisement::ShowInterstitial(const std::string& placement, ShowCallback callback) {
    BrisvaneSDK::AdvertisementManager& sdk = BrisvaneSDK::Advertisement();
    // Only the SDK path needs Once. Otherwise the callback gets false before this method returns,
    // so a caller must have its own state ready beforehand.
    if (sdk.UsesPlaceholders()) return sdk.ShowInterstitial(placement, Once(std::move(callback)));
    if (callback) callback(false);
}

void Advertisement::ShowRewardedVideo(const std::string& placement, ShowCallback callback) {
    BrisvaneSDK::AdvertisementManager& sdk = BrisvaneSDK::Advertisement();
    if (sdk.UsesPlaceholders()) return sdk.ShowRewardedVideo(placement, Once(std::move(callback)));
    if (callback) callback(false);
}

void Advertisement::ProposeRewardedVideo(const std::string& placement) {
    BrisvaneSDK::AdvertisementManager& sdk = BrisvaneSDK::Advertisement();
    // There is no completion here; without placeholders the call does nothing.
    if (sdk.UsesPlaceholders()) sdk.NotifyRewardedPlacement(placement);
}

// ---- helpers ----

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle by the time the wait ends.
engine::Routine WaitThenCall(float delay, std::function<void()> callback) {
    co_await engine::WaitSeconds(delay);
    if (callback) callback();
}

}  // namespace

engine::RoutineHandle Advertisement::DelayedCall(float delay, std::function<void()> callback) {
    return StartRoutine(WaitThenCall(delay, std::move(callback)));
}

float Advertisement::AdsTime() {
    // All the ad timestamps come from this one clock, so they can be compared with each other.
    return static_cast<float>(engine::Time::GameTime());
}

void Advertisement::AdsManagerDebug(const std::string& value) const {
    if (debugEnableLog) engine::Log("{}{}", LogPrefix, value);
}

}  // namespace BrisvaneTools::VuroManager
