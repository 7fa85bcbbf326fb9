#include "framework/ads/LoadingAdsBackground.h"

#include <utility>

#include "engine/core/SceneObject.h"

namespace BrisvaneTools::VuroManager {

void LoadingAdsBackground::Activate(std::function<void()> onClose) {
    GetSceneObject()->SetActive(true);
    callback = std::move(onClose);
}

void LoadingAdsBackground::Deactivate() {
    GetSceneObject()->SetActive(false);
    callback = nullptr;
}

void LoadingAdsBackground::ButtonClose() {
    // Taken out first: the callback may activate the backdrop again with a new one.
    std::function<void()> call = std::move(callback);
    callback = nullptr;
    if (call) call();
    Deactivate();
}

}  // namespace BrisvaneTools::VuroManager
