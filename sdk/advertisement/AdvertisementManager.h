#pragma once
// The SDK's advertisement manager, reached through BrisvaneSDK::Advertisement().
// This build has no advertising network: by default nothing is ever available
// and HasNoAds() is true. The development setting of the constants asset
// (DevelopmentPlaceholderAds) turns on placeholders instead: a banner strip and
// full-screen advertisements drawn by PlaceholderAds.
//
// Every show request calls its completion exactly once, with true when the
// advertisement was shown (a rewarded video: watched to the end).
// The manager is virtual so tests can put a scripted one in its place.
#include <functional>
#include <memory>
#include <string>

namespace BrisvaneSDK {

using ShowCallback = std::function<void(bool)>;

class AdvertisementManager {
public:
    virtual ~AdvertisementManager() = default;

    virtual bool HasNoAds();
    virtual void ShowBanner(ShowCallback onDone = {});
    virtual void HideBanner();
    // The backdrop height behind the banner, in pixels, as the wrapper computes it.
    virtual float BannerBackgroundSize() const { return m_bannerBackgroundSize; }
    virtual void SetBannerBackgroundSize(float pixels) { m_bannerBackgroundSize = pixels; }

    virtual bool IsInterstitialAvailable();
    virtual bool IsRewardedVideoAvailable();
    virtual void ShowInterstitial(const std::string& placement, ShowCallback onDone);
    virtual void ShowRewardedVideo(const std::string& placement, ShowCallback onDone);
    // A rewarded placement is about to be offered.
    virtual void NotifyRewardedPlacement(const std::string& placement);

    // The development setting: placeholders stand in for the networks, and the
    // wrapper forwards its show requests here.
    virtual bool UsesPlaceholders();

private:
    float m_bannerBackgroundSize = 0.0f;
};

AdvertisementManager& Advertisement();
// Puts another manager in place (tests); returns the previous one. nullptr
// restores the stand-in.
std::unique_ptr<AdvertisementManager> SetAdvertisement(std::unique_ptr<AdvertisementManager> manager);

}  // namespace BrisvaneSDK
