/*
 * Fills the table of calls through which the advertisement controller reaches the console, menus
 * and safe area. Current builds it from Defaults on first use, and the controller looks it up
 * again at each call, so a replaced table takes effect at once.
 */
#include "framework/ads/AdvertisementLinks.h"

#include "framework/ads/Advertisement.h"
#include "framework/ads/AutoAdsMenu.h"
#include "framework/debug/Pyxal.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/utils/SafeArea.h"

namespace BrisvaneTools::VuroManager {

AdvertisementLinks AdvertisementLinks::Defaults() {
    AdvertisementLinks links;
    links.subscribeToConsole = [](Advertisement& ads) { Pyxal::Pyxal::Subscribe(&ads); };
    links.registerMenuTemplate = [](const engine::Ref<engine::SceneObject>& menuTemplate) {
        Menus::MenuManager* manager = Menus::MenuManager::Instance();
        if (!manager) return false;
        // An unset template is editor data left out; the countdown reports it when due.
        if (engine::SceneObject* object = menuTemplate.Get()) manager->RegisterNewMenuTemplate(object);
        // True means only that a manager exists, even if the template was unset and nothing was
        // registered.
        return true;
    };
    links.showCountdown = [](int seconds) {
        ::Menus::AutoAdsMenu* menu = ::Menus::AutoAdsMenu::Instance();
        if (!menu) return false;
        // Init comes first so that the menu has its seconds before it appears.
        menu->Init(seconds);
        menu->Show();
        return true;
    };
    links.adsHeightChanged = [](float height) { Menus::Utils::SafeArea::AdsHeightChanged(height); };
    return links;
}

AdvertisementLinks& AdvertisementLinks::Current() {
    static AdvertisementLinks links = Defaults();
    return links;
}

}  // namespace BrisvaneTools::VuroManager
