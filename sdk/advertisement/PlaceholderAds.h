#pragma once
// Development placeholders for advertisements, one per runtime (a runtime
// system added on first use):
//   banner       a strip at the bottom of the screen's safe area, as high as the
//                wrapper reports through BannerBackgroundSize
//   full screen  an interstitial or rewarded video covering the screen; game time
//                is frozen while it shows; it closes after kFullScreenSeconds of
//                real time or on a tap, and calls back exactly once (a rewarded
//                video answers true only when it ran to its end; the quit step
//                closes it with false); a clear canvas above every other keeps the
//                taps from the user interface below
// Drawn in the renderer's 2D pass after everything added before it, so on top
// of the user interface.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Rect.h"

namespace engine {
class Overlay2D;
class SceneObject;
}  // namespace engine

namespace BrisvaneSDK {

class PlaceholderAds final : public engine::RuntimeSystem {
public:
    enum class Kind { Interstitial, RewardedVideo };
    static constexpr double kFullScreenSeconds = 3.0;
    // Above the menu manager's input blocker and the screen transitioner.
    static constexpr int kBlockerSortingOrder = 2000000;

    static PlaceholderAds& Of(engine::Runtime& runtime);
    static PlaceholderAds* Find(engine::Runtime& runtime);

    void ShowBanner(std::function<float()> height);
    void HideBanner() { m_bannerShown = false; }
    bool IsBannerShown() const { return m_bannerShown; }
    // Screen pixels, origin bottom-left; empty height when no banner shows.
    engine::Rect BannerRect() const;

    void ShowFullScreen(Kind kind, std::string placement, std::function<void(bool)> onDone);
    bool IsFullScreenShown() const { return m_fullScreen; }
    Kind FullScreenKind() const { return m_kind; }

    void OnAttach(engine::Runtime& runtime) override;
    void OnAfterUpdate() override;
    void OnApplicationQuit() override;
    void OnShutdown() override;

private:
    void Close(bool result);
    void RaiseBlocker();
    void DropBlocker();
    void ConnectRenderer();
    void Draw(engine::Overlay2D& overlay);

    engine::Runtime* m_runtime = nullptr;
    int m_drawer = 0;

    bool m_bannerShown = false;
    std::function<float()> m_bannerHeight;

    bool m_fullScreen = false;
    Kind m_kind = Kind::Interstitial;
    std::string m_placement;
    std::function<void(bool)> m_onDone;
    double m_shownAt = 0.0;
    long long m_shownFrame = 0;
    float m_savedTimeScale = 1.0f;
    engine::Ref<engine::SceneObject> m_blocker;
};

}  // namespace BrisvaneSDK
