#pragma once
// Fits its own rectangle to the part of its parent that lies inside the screen's safe area
// and (unless usingAdsHeight is off) above the advertising banner. Refits are requested on
// enable, on a size change and on a banner change, and run once in the late step of the
// frame, before that frame's layout pass; each refit raises OnSafeAreaChanged. The fit
// expects the rectangle stretched over its parent with its pivot at the lower-left corner.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/UiBehaviour.h"

namespace BrisvaneTools::Menus::Utils {

class SafeArea : public engine::UiBehaviour {
public:
    bool usingAdsHeight = true;

    // The banner's height in screen pixels (0 when none shows).
    static void AdsHeightChanged(float adsHeight);
    static float AdsHeight() { return adsHeight; }
    static engine::EventList<>& OnSafeAreaChanged() { return s_onSafeAreaChanged; }
    static const std::vector<engine::Ref<SafeArea>>& Instances() { return safeAreas; }

    bool IsRefitPending() const { return updateRectThisFrame; }
    // The screen's safe area, less the banner strip, in the units of a parent of this size.
    engine::Rect GetScreenSafeAreaRelative(engine::Vector2 size) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectSizeChanged() override;

private:
    void OnLateUpdate() override;
    void RequestRefit() { updateRectThisFrame = true; }
    void UpdateRect();

    static inline std::vector<engine::Ref<SafeArea>> safeAreas;
    static inline float adsHeight = 0.0f;
    static inline engine::EventList<> s_onSafeAreaChanged;

    bool destroyed = false;
    bool updateRectThisFrame = false;
    // The size the last refit gave, so that the refit's own size change asks for no other.
    engine::Vector2 m_fittedSize{-1.0f, -1.0f};
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::RectTransform> m_parentRect;
};

}  // namespace BrisvaneTools::Menus::Utils
