#pragma once
// A backdrop shown while an advertisement loads, with a close button wired to
// ButtonClose in the scene data.
#include <functional>

#include "engine/core/Behaviour.h"

namespace BrisvaneTools::VuroManager {

class LoadingAdsBackground : public engine::Behaviour {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.VuroManager.LoadingAdsBackground";

    void Activate(std::function<void()> onClose);
    void Deactivate();
    void ButtonClose();

private:
    std::function<void()> callback;
};

}  // namespace BrisvaneTools::VuroManager
