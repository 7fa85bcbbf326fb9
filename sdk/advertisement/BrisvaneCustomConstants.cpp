/*
 * Loads the SDK's constants asset from the resources and describes its fields to the type
 * registry, so that the loader can match the asset's data to them.
 */
#include "sdk/advertisement/BrisvaneCustomConstants.h"

#include "engine/assets/Assets.h"
#include "engine/io/Paths.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneSDK {

BrisvaneCustomConstants* BrisvaneCustomConstants::LoadFromResources() {
    // Testing for the file first keeps a missing asset quiet; UsesPlaceholders treats the
    // resulting nullptr as the setting being off.
    if (!engine::Paths::IsFile(engine::Assets::FullPath(engine::Resources::PathOf(ResourceName))))
        return nullptr;
    return engine::Resources::Load<BrisvaneCustomConstants>(ResourceName);
}

void RegisterAdvertisementTypes(engine::TypeRegistry& registry) {
    registry.Register<BrisvaneCustomConstants>([](engine::TypeBuilder<BrisvaneCustomConstants>& t) {
        t.Name(BrisvaneCustomConstants::FullTypeName)
            .Base<engine::Asset>()
            .Field("InterstitialDelay", &BrisvaneCustomConstants::InterstitialDelay)
            .Field("BannerHeight", &BrisvaneCustomConstants::BannerHeight)
            .Field("DevelopmentPlaceholderAds", &BrisvaneCustomConstants::DevelopmentPlaceholderAds);
    });
}

}  // namespace BrisvaneSDK
