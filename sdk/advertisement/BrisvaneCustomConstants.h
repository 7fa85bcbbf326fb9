#pragma once
// The SDK's constants asset, "BrisvaneConstants" in the resources.
//   InterstitialDelay          shortest interval between interstitials, seconds
//   BannerHeight               the banner's height as the networks report it
//   DevelopmentPlaceholderAds  development setting, off by default: a placeholder
//                              banner strip and placeholder full-screen ads stand
//                              in for the networks this build does not have
#include <cstdint>

#include "engine/assets/Asset.h"

namespace engine {
class TypeRegistry;
}

namespace BrisvaneSDK {

class BrisvaneCustomConstants : public engine::Asset {
public:
    static constexpr const char* FullTypeName = "BrisvaneSDK.BrisvaneCustomConstants";
    static constexpr const char* ResourceName = "BrisvaneConstants";

    std::int32_t InterstitialDelay = 30;
    std::int32_t BannerHeight = 90;
    bool DevelopmentPlaceholderAds = false;

    // The asset from the resources, or nullptr without a log line when the file
    // does not exist (a broken file is reported by the loader).
    static BrisvaneCustomConstants* LoadFromResources();
};

void RegisterAdvertisementTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneSDK
