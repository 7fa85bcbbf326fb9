#include "framework/ads/AdsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/ads/Advertisement.h"
#include "framework/ads/AnalyticsTime.h"
#include "framework/ads/LoadingAdsBackground.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"

namespace BrisvaneTools::VuroManager {

namespace Utils {

void DescribeAnalyticsTime(engine::TypeBuilder<AnalyticsTime>& t) {
    t.Name(AnalyticsTime::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("sessionPlaytime", &AnalyticsTime::sessionPlaytime, {.serialized = false, .isPublic = false});
}

}  // namespace Utils

void DescribeAdvertisement(engine::TypeBuilder<Advertisement>& t) {
    using A = Advertisement;
    const engine::FieldOptions state{.serialized = false};
    t.Name(A::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("m_autoInitAtStart", &A::m_autoInitAtStart)
        .Field("m_checkAdsAvailablityEvery", &A::m_checkAdsAvailablityEvery)
        .Field("m_showBannerAtStart", &A::m_showBannerAtStart)
        .Field("m_showBannerAtStartDelay", &A::m_showBannerAtStartDelay)
        .Field("m_autoAdsEnable", &A::m_autoAdsEnable)
        .Field("m_autoAdsMenuRef", &A::m_autoAdsMenuRef)
        .Field("m_autoAdsPlacement", &A::m_autoAdsPlacement)
        .Field("m_autoAdsEvery", &A::m_autoAdsEvery)
        .Field("m_autoAdsPreview", &A::m_autoAdsPreview)
        .Field("m_autoAdsCountdown", &A::m_autoAdsCountdown)
        .Field("m_autoAdsForceNoSleep", &A::m_autoAdsForceNoSleep)
        .Field("m_isBannerDisplayed", &A::m_isBannerDisplayed, state)
        .Field("m_isInterstitialAvailable", &A::m_isInterstitialAvailable, state)
        .Field("m_isRewardedVideoAvailable", &A::m_isRewardedVideoAvailable, state)
        .Field("m_isCountdownStarted", &A::m_isCountdownStarted, state)
        .Field("m_lastCheckTime", &A::m_lastCheckTime, state)
        .Field("autoAds", &A::autoAds, state)
        .Field("autoAdsDisplayed", &A::autoAdsDisplayed, state)
        .Field("debugEnableLog", &A::debugEnableLog, state)
        .Field("debugNoAds", &A::debugNoAds, state)
        .Field("m_brisvaneInterstitialDelay", &A::m_brisvaneInterstitialDelay, state)
        .Method("Initialize", &A::Initialize)
        .Method("SetAutoAds", &A::SetAutoAds)
        .Method("ShowBanner", &A::ShowBanner)
        .Method("HideBanner", &A::HideBanner)
        .Method("ShowAdsIntegration", &A::ShowAdsIntegration);
}

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<Utils::AnalyticsTime>(Utils::DescribeAnalyticsTime);
}

void RegisterAdsStartup() {
    Core::DesignPatterns::SingletonAutoInitializeBase::Register<Utils::AnalyticsTime>();
}

}  // namespace BrisvaneTools::VuroManager
