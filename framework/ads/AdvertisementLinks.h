#pragma once
// Where the advertisement controller meets the rest of the framework: the debug
// console, the menu manager with the countdown menu, and the safe area. One
// table, so the controller's timing logic can be driven on its own; the
// defaults are the framework's real calls.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BrisvaneTools::VuroManager {

class Advertisement;

struct AdvertisementLinks {
    // Pyxal.Subscribe of the controller.
    std::function<void(Advertisement&)> subscribeToConsole;
    // MenuManager.RegisterNewMenuTemplate; false when there is no menu manager.
    std::function<bool(const engine::Ref<engine::SceneObject>&)> registerMenuTemplate;
    // AutoAdsMenu.Instance.Init(seconds), then Show(); false when there is no countdown menu.
    std::function<bool(int)> showCountdown;
    // SafeArea.AdsHeightChanged.
    std::function<void(float)> adsHeightChanged;

    static AdvertisementLinks& Current();
    static AdvertisementLinks Defaults();
};

// Puts links in place for its lifetime (tests); the previous ones come back after.
class ScopedAdvertisementLinks {
public:
    explicit ScopedAdvertisementLinks(AdvertisementLinks links) : m_previous(AdvertisementLinks::Current()) {
        AdvertisementLinks::Current() = std::move(links);
    }
    ~ScopedAdvertisementLinks() { AdvertisementLinks::Current() = std::move(m_previous); }
    ScopedAdvertisementLinks(const ScopedAdvertisementLinks&) = delete;
    ScopedAdvertisementLinks& operator=(const ScopedAdvertisementLinks&) = delete;

private:
    AdvertisementLinks m_previous;
};

}  // namespace BrisvaneTools::VuroManager
