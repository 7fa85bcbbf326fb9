/*
 * Describes the advertising components to the type registry and sets up the startup registration
 * of the playtime singleton. Each Describe function gives one type its full name, its base, its
 * fields and its callable methods, and RegisterAdsTypes passes them all to the registry. Fields
 * are bound by member pointer, so access by name reaches the member directly without a setter.
 * Options on a field separate saved settings from values that exist only while running.
 */
#include "framework/ads/AdsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/Advertisement.h"
#include "framework/ads/AnalyticsTime.h"
#include "framework/ads/AutoAdsMenu.h"
#include "framework/debug/Pyxal.h"
#include "framework/ads/ButtonYesNoRewarded.h"
#include "framework/ads/LoadingAdsBackground.h"
#include "framework/ads/RewardedButtonSwitchSprite.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"

namespace BrisvaneTools::VuroManager {

namespace Utils {

void DescribeAnalyticsTime(engine::TypeBuilder<AnalyticsTime>& t) {
    // The playtime is registered as neither serialized nor public: it can be found by name but is
    // not stored with the object.
    t.Name(AnalyticsTime::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("sessionPlaytime", &AnalyticsTime::sessionPlaytime, {.serialized = false, .isPublic = false});
}

}  // namespace Utils

void DescribeAdvertisement(engine::TypeBuilder<Advertisement>& t) {
    using A = Advertisement;
    // Shared by the fields that hold running state, so that what happened in one session is not
    // saved as a setting. It changes only serialization and leaves the other options at their
    // defaults.
    const engine::FieldOptions state{.serialized = false};
    // Fields up to m_autoAdsForceNoSleep are settings and take the default options. Those from
    // m_isBannerDisplayed on are passed the state options, and a new runtime field needs them too.
    // ShowAdsIntegration is the one method that also carries a command attribute.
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
        .Method("ShowAdsIntegration", &A::ShowAdsIntegration, {.attributes = {Pyxal::Pyxal::Command()}});
}

namespace Advertisements::RewardedButtons {

void DescribeRewardedButton(engine::TypeBuilder<RewardedButton>& t) {
    // The placement and the two click events are fields, so they can be set per button. The two
    // Debug methods are registered beside OnClick, so both availability cases can be called by
    // name.
    t.Name(RewardedButton::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("rewardedPlacement", &RewardedButton::rewardedPlacement)
        .Field("OnClickBeforeRewarded", &RewardedButton::OnClickBeforeRewarded)
        .Field("OnClickAfterRewarded", &RewardedButton::OnClickAfterRewarded)
        .Method("OnClick", &RewardedButton::OnClick)
        .Method("DebugOnRewardedVideoAvailable", &RewardedButton::DebugOnRewardedVideoAvailable)
        .Method("DebugOnRewardedVideoNotAvailable", &RewardedButton::DebugOnRewardedVideoNotAvailable);
}

void DescribeSwitchSprite(engine::TypeBuilder<RewardedButtonSwitchSprite>& t) {
    using R = RewardedButtonSwitchSprite;
    // Used for showProgression alone; the other fields of this type are settings.
    const engine::FieldOptions state{.serialized = false};
    // RewardedButton is named as the base, so its placement, events and methods are not listed
    // again. The field showProgression and the method ShowProgression differ only in the case of
    // the first letter, so lookups by name must keep the case. A member pointer carries no default
    // argument, which is why the value 3 for duration is written out here.
    t.Name(R::FullTypeName)
        .Base<RewardedButton>()
        .Field("button", &R::button)
        .Field("image", &R::image)
        .Field("spriteVideoAvailable", &R::spriteVideoAvailable)
        .Field("spriteVideoNotAvailable", &R::spriteVideoNotAvailable)
        .Field("rotateVideoNotAvailable", &R::rotateVideoNotAvailable)
        .Field("rotateSpeed", &R::rotateSpeed)
        .Field("rotateStep", &R::rotateStep)
        .Field("rotationDirection", &R::rotationDirection)
        .Field("imageProgression", &R::imageProgression)
        .Field("autoProgression", &R::autoProgression)
        .Field("autoProgressionDuration", &R::autoProgressionDuration)
        .Field("showProgression", &R::showProgression, state)
        .Method("StartProgression", &R::StartProgression, {.params = {{"duration", 3.0f}}})
        .Method("ShowProgression", &R::ShowProgression);
}

void DescribeYesNo(engine::TypeBuilder<ButtonYesNoRewarded>& t) {
    using Y = ButtonYesNoRewarded;
    // The base is Behaviour, not RewardedButton, so this type has no placement field and declares
    // its own events for the yes and no paths. The value parameter of OnClickYesAfterRewarded is
    // given false here, so leaving it out does not count as true.
    t.Name(Y::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("noButtonGroup", &Y::noButtonGroup)
        .Field("noButtonDelay", &Y::noButtonDelay)
        .Field("OnNo", &Y::OnNo)
        .Field("OnYesBeforeRewarded", &Y::OnYesBeforeRewarded)
        .Field("OnYesAfterRewarded", &Y::OnYesAfterRewarded)
        .Method("OnClickNo", &Y::OnClickNo)
        .Method("OnClickYesBeforeRewarded", &Y::OnClickYesBeforeRewarded)
        .Method("OnClickYesAfterRewarded", &Y::OnClickYesAfterRewarded, {.params = {{"value", false}}});
}

}  // namespace Advertisements::RewardedButtons

}  // namespace BrisvaneTools::VuroManager

namespace Menus {

void DescribeAutoAdsMenu(engine::TypeBuilder<AutoAdsMenu>& t) {
    // The base is spelled out in full because this function sits in the global Menus namespace,
    // which is a different one from the Menus that holds Menu. The duration is running state,
    // hidden and not saved, and Init is registered with 5 as its value for that parameter.
    t.Name(AutoAdsMenu::FullTypeName)
        .Base<BrisvaneTools::Menus::Menu>()
        .Field("m_timer", &AutoAdsMenu::m_timer)
        .Field("m_duration", &AutoAdsMenu::m_duration, {.serialized = false, .isPublic = false})
        .Method("Init", &AutoAdsMenu::Init, {.params = {{"duration", 5}}});
}

}  // namespace Menus

namespace BrisvaneTools::VuroManager {

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    // Types without a described base among these come in any order, but RewardedButton is
    // registered before RewardedButtonSwitchSprite, which derives from it.
    registry.Register<Advertisement>(DescribeAdvertisement);
    // The leading colons are needed: inside this namespace a plain Menus would find the nested
    // namespace that holds Menu, not the global one with AutoAdsMenu.
    registry.Register<::Menus::AutoAdsMenu>(::Menus::DescribeAutoAdsMenu);
    namespace RB = Advertisements::RewardedButtons;
    // Registered under its dotted full name and before the sprite button, whose rotationDirection
    // field takes one of these two values.
    registry.Enum<RB::RotationDirections>(
        "BrisvaneTools.VuroManager.Advertisements.RewardedButtons.RotationDirections",
        {{"Right", RB::RotationDirections::Right}, {"Left", RB::RotationDirections::Left}});
    registry.Register<RB::RewardedButton>(RB::DescribeRewardedButton);
    registry.Register<RB::RewardedButtonSwitchSprite>(RB::DescribeSwitchSprite);
    registry.Register<RB::ButtonYesNoRewarded>(RB::DescribeYesNo);
    registry.Register<Utils::AnalyticsTime>(Utils::DescribeAnalyticsTime);
}

void RegisterAdsStartup() {
    // Separate from the type registration above, which only describes AnalyticsTime. This call
    // enters it with the base for singletons that initialise themselves; no other type here is
    // entered that way.
    Core::DesignPatterns::SingletonAutoInitializeBase::Register<Utils::AnalyticsTime>();
}

}  // namespace BrisvaneTools::VuroManager
