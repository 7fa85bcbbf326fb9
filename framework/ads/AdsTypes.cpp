#include "framework/ads/AdsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/ads/AnalyticsTime.h"

namespace BrisvaneTools::VuroManager {

namespace Utils {

void DescribeAnalyticsTime(engine::TypeBuilder<AnalyticsTime>& t) {
    t.Name(AnalyticsTime::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("sessionPlaytime", &AnalyticsTime::sessionPlaytime, {.serialized = false, .isPublic = false});
}

}  // namespace Utils

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<Utils::AnalyticsTime>(Utils::DescribeAnalyticsTime);
}

void RegisterAdsStartup() {
    Core::DesignPatterns::SingletonAutoInitializeBase::Register<Utils::AnalyticsTime>();
}

}  // namespace BrisvaneTools::VuroManager
