#include "framework/ads/AdvertisementLinks.h"

namespace BrisvaneTools::VuroManager {

AdvertisementLinks AdvertisementLinks::Defaults() {
    AdvertisementLinks links;
    links.subscribeToConsole = [](Advertisement&) {};
    links.registerMenuTemplate = [](const engine::Ref<engine::SceneObject>&) { return false; };
    links.showCountdown = [](int) { return false; };
    links.adsHeightChanged = [](float) {};
    return links;
}

AdvertisementLinks& AdvertisementLinks::Current() {
    static AdvertisementLinks links = Defaults();
    return links;
}

}  // namespace BrisvaneTools::VuroManager
