#pragma once
// The ads and analytics wrapper's start-up calls.
namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::VuroManager {

void RegisterAdsTypes(engine::TypeRegistry& registry);
// Queues the play-time counter, an auto-initialised singleton.
void RegisterAdsStartup();

}  // namespace BrisvaneTools::VuroManager
