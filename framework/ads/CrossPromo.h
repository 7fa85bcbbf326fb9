#pragma once
// Cross-promotion and consent operations of the SDK; this build has neither,
// so they do nothing, and a cross-promotion interstitial closes at once.
#include <functional>

#include "engine/math/Rect.h"

namespace BrisvaneTools::VuroManager {

class CrossPromo {
public:
    static void CheckGdprCountry() {}
    static void GetGdprValue() {}
    static void ShowGdpr() {}
    static void ShowSquare(const engine::Rect& rect) { (void)rect; }
    static void HideSquare() {}
    static void ShowInterstitial(const std::function<void()>& onInterstitialClosed) {
        if (onInterstitialClosed) onInterstitialClosed();
    }
};

}  // namespace BrisvaneTools::VuroManager
