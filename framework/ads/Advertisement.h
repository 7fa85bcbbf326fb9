#pragma once
// The one place through which the game talks to the SDK's advertising side:
//   start-up      Initialize: constants, the delayed banner, automatic interstitials
//   each frame    availability polls every m_checkAdsAvailablityEvery game seconds
//                 (callbacks on change only), then the automatic-interstitial step
//   banner        ShowBanner / HideBanner and the safe area's banner height
//   show          ShowInterstitial / ShowRewardedVideo: false at once, unless the
//                 SDK's development placeholders are on, which get the request
// Debug lines go through AdsManagerDebug ("[VuroManager.Advertisement] ...").
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/core/eventbus/HandlerList.h"
#include "framework/core/singletons/Singleton.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneSDK {
class BrisvaneCustomConstants;
}

namespace BrisvaneTools::VuroManager {

class Advertisement : public Core::DesignPatterns::Singleton<Advertisement> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.VuroManager.Advertisement";
    static constexpr const char* LogPrefix = "[VuroManager.Advertisement] ";
    static constexpr std::int32_t kDefaultInterstitialDelay = 30;

    using Callbacks = Core::DesignPatterns::HandlerList<>;
    using ShowCallback = std::function<void(bool)>;

    bool IsBannerDisplayed() const { return m_isBannerDisplayed; }
    bool IsInterstitialAvailable() const { return m_isInterstitialAvailable; }
    bool IsRewardedVideoAvailable() const { return m_isRewardedVideoAvailable; }
    bool DebugNoAds() const { return debugNoAds; }

    void Initialize();
    void SetAutoAds(bool value);
    void ShowBanner(bool force);
    void HideBanner();
    void ShowInterstitial(const std::string& placement, ShowCallback callback);
    void ShowRewardedVideo(const std::string& placement, ShowCallback callback);
    void ProposeRewardedVideo(const std::string& placement);
    void ShowAdsIntegration() {}
    engine::RoutineHandle DelayedCall(float delay, std::function<void()> callback);
    static float AdsTime();
    void AdsManagerDebug(const std::string& value) const;

    void CheckInterstitialAvailablity();
    void CheckRewardVideoAvailablity();
    void ManageAutoAds();
    void UpdateSafeArea(bool ignored);

    // The banner's height in pixels: 90 density-independent units.
    static float BannerHeightPixels();

    Callbacks OnBannerDisplayed;
    Callbacks OnBannerNotDisplayed;
    Callbacks OnInterstitialAvailable;
    Callbacks OnInterstitialNotAvailable;
    Callbacks OnInterstitialShow;
    Callbacks OnInterstitialHide;
    Callbacks OnRewardedVideoAvailable;
    Callbacks OnRewardedVideoNotAvailable;
    Callbacks OnRewardedShow;
    Callbacks OnRewardedHide;

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationFocus(bool focused) override;

    // Class-wide state.
    static inline float m_lastAdsAt = 0.0f;
    static inline bool autoAdsForceNoSleep = true;

    // Settings (edited on the component).
    bool m_autoInitAtStart = true;
    float m_checkAdsAvailablityEvery = 2.0f;
    bool m_showBannerAtStart = true;
    float m_showBannerAtStartDelay = 5.0f;
    bool m_autoAdsEnable = true;
    engine::Ref<engine::SceneObject> m_autoAdsMenuRef;
    std::string m_autoAdsPlacement = "AutoAds";
    std::int32_t m_autoAdsEvery = 30;
    bool m_autoAdsPreview = true;
    std::int32_t m_autoAdsCountdown = 5;
    bool m_autoAdsForceNoSleep = true;

    // State.
    bool m_isBannerDisplayed = false;
    bool m_isInterstitialAvailable = false;
    bool m_isRewardedVideoAvailable = false;
    bool m_isCountdownStarted = false;
    float m_lastCheckTime = 0.0f;
    bool autoAds = false;
    bool autoAdsDisplayed = false;
    bool debugEnableLog = false;
    bool debugNoAds = false;
    engine::Ref<BrisvaneSDK::BrisvaneCustomConstants> m_brisvaneCustomConstants;
    std::int32_t m_brisvaneInterstitialDelay = kDefaultInterstitialDelay;

private:
    friend void DescribeAdvertisement(engine::TypeBuilder<Advertisement>& t);
    void OnUpdate() override;
    void Raise(const Callbacks& callbacks, const char* name) const;
    void Poll(bool answer, bool& flag, const char* kind, const Callbacks& available,
              const Callbacks& notAvailable, const char* availableName, const char* notAvailableName);

    bool m_reportedNoMenuManager = false;
    bool m_reportedNoCountdownMenu = false;
};

}  // namespace BrisvaneTools::VuroManager
