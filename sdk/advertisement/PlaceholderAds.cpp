#include "sdk/advertisement/PlaceholderAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/GameCode.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/RectLayout.h"

namespace BrisvaneSDK {

PlaceholderAds& PlaceholderAds::Of(engine::Runtime& runtime) {
    if (PlaceholderAds* found = Find(runtime)) return *found;
    return runtime.AddSystem<PlaceholderAds>();
}

PlaceholderAds* PlaceholderAds::Find(engine::Runtime& runtime) {
    return runtime.GetSystem<PlaceholderAds>();
}

void PlaceholderAds::OnAttach(engine::Runtime& runtime) {
    m_runtime = &runtime;
    ConnectRenderer();
}

void PlaceholderAds::ConnectRenderer() {
    // Zero means no drawer is registered. OnAfterUpdate calls this again each time, so a renderer
    // added after this system is still picked up, and the guard prevents a second registration.
    if (m_drawer != 0 || !m_runtime) return;
    if (engine::RendererBase* renderer = m_runtime->GetSystem<engine::RendererBase>()) {
        m_drawer = renderer->AddOverlayDrawer([this](engine::Overlay2D& overlay) { Draw(overlay); });
    }
}

void PlaceholderAds::ShowBanner(std::function<float()> height) {
    m_bannerShown = true;
    m_bannerHeight = std::move(height);
}

engine::Rect PlaceholderAds::BannerRect() const {
    const engine::Rect safe = engine::Screen::SafeArea();
    float height = m_bannerShown && m_bannerHeight ? m_bannerHeight() : 0.0f;
    // The height comes from outside through a callback, so NaN, infinity and negative values
    // become 0 and Draw then skips the strip. With a safe area 1000 high, a reported 90 stays 90
    // and 1200 is cut to 1000.
    if (!std::isfinite(height) || height < 0.0f) height = 0.0f;
    return engine::Rect(safe.x, safe.y, safe.width, std::min(height, safe.height));
}

void PlaceholderAds::ShowFullScreen(Kind kind, std::string placement, std::function<void(bool)> onDone) {
    if (m_fullScreen) {
        // One at a time; the manager checks availability first, so this is a caller's race.
        if (onDone) onDone(false);
        return;
    }
    m_fullScreen = true;
    m_kind = kind;
    m_placement = std::move(placement);
    m_onDone = std::move(onDone);
    // Real time is used because game time stands still once the scale is set to 0 below.
    m_shownAt = engine::Time::RealTime();
    m_shownFrame = engine::Time::FrameCount();
    // The scale must be read before it is zeroed, or Close would restore 0 and leave the game
    // frozen.
    m_savedTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    RaiseBlocker();
}

void PlaceholderAds::RaiseBlocker() {
    engine::SceneObject* object =
        engine::CreateInputBlocker("AdvertisementPlaceholderBlocker", nullptr, kBlockerSortingOrder);
    // A scene change while the advertisement shows must not remove the blocker, so its removal is
    // left to DropBlocker.
    object->PersistAcrossScenes();
    m_blocker = object;
}

void PlaceholderAds::DropBlocker() {
    if (engine::SceneObject* object = m_blocker.Get()) engine::Destroy(*object);
    m_blocker.Reset();
}

void PlaceholderAds::Close(bool result) {
    if (!m_fullScreen) return;
    // State is cleared and the callback moved to a local before it runs. A completion may
    // therefore ask for another advertisement at once: it is not refused as a second one, and its
    // own callback is not overwritten.
    m_fullScreen = false;
    engine::Time::SetTimeScale(m_savedTimeScale);
    DropBlocker();
    std::function<void(bool)> onDone = std::move(m_onDone);
    m_onDone = nullptr;
    if (!onDone) return;
    engine::CallGameCode("advertisement placeholder completion", [&] { onDone(result); });
}

void PlaceholderAds::OnAfterUpdate() {
    ConnectRenderer();
    if (!m_fullScreen) return;
    const bool ranOut = engine::Time::RealTime() - m_shownAt >= kFullScreenSeconds;
    // The press that asked for the advertisement does not close it.
    bool tapped = false;
    if (engine::Time::FrameCount() > m_shownFrame) {
        tapped = engine::Input::GetMouseButtonDown(0);
        for (const engine::Touch& touch : engine::Input::State().Touches()) {
            tapped = tapped || touch.phase == engine::TouchPhase::Began;
        }
    }
    // The timer is tested before the tap, so a tap in the very update in which the three seconds
    // end still counts a rewarded video as watched. An earlier tap answers true for an
    // interstitial and false for a rewarded video.
    if (ranOut) {
        Close(true);
    } else if (tapped) {
        Close(m_kind == Kind::Interstitial);
    }
}

void PlaceholderAds::OnApplicationQuit() {
    // Quitting still answers a waiting caller; with nothing on screen, Close returns at once.
    Close(false);
}

void PlaceholderAds::OnShutdown() {
    // The drawer captures this object, so it has to be removed before the object goes away.
    if (m_drawer != 0 && m_runtime) {
        if (engine::RendererBase* renderer = m_runtime->GetSystem<engine::RendererBase>()) {
            renderer->RemoveOverlayDrawer(m_drawer);
        }
    }
    m_drawer = 0;
    // Scenes are gone by now: whatever a completion would touch no longer exists.
    m_onDone = nullptr;
    m_fullScreen = false;
}

void PlaceholderAds::Draw(engine::Overlay2D& overlay) {
    engine::TextLayoutSettings text;
    text.alignment = engine::TextAlignment::Center;
    if (m_bannerShown) {
        const engine::Rect banner = BannerRect();
        if (banner.height > 0.0f) {
            overlay.DrawRect(banner, engine::Color(0.16f, 0.17f, 0.2f, 1.0f));
            // With the origin at the bottom left, this two-pixel line lies along the strip's upper
            // edge.
            overlay.DrawRect(engine::Rect(banner.x, banner.y + banner.height - 2.0f, banner.width, 2.0f),
                             engine::Color(0.95f, 0.75f, 0.2f, 1.0f));
            // Text takes 30% of the strip's height within limits: a height of 90 gives 27, 20
            // gives 10 instead of 6, and 200 gives 40 instead of 60.
            text.style.size = std::clamp(banner.height * 0.3f, 10.0f, 40.0f);
            text.wrapWidth = banner.width;
            overlay.DrawText(
                "Banner placeholder", text,
                engine::Vector2(banner.x, banner.y + banner.height * 0.5f + text.style.size * 0.6f));
        }
    }
    if (m_fullScreen) {
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        overlay.DrawRect(engine::Rect(0.0f, 0.0f, w, h), engine::Color(0.08f, 0.09f, 0.12f, 0.96f));
        // Clamped at 0 so the countdown cannot turn negative, and rounded up when printed: after
        // 0.4 seconds 2.6 remain and the text says 3.
        const double left = std::max(0.0, kFullScreenSeconds - (engine::Time::RealTime() - m_shownAt));
        text.style.size = std::max(16.0f, w * 0.05f);
        text.wrapWidth = w;
        const char* title =
            m_kind == Kind::Interstitial ? "Interstitial placeholder" : "Rewarded video placeholder";
        overlay.DrawText(
            fmt::format("<b>{}</b>\n{}\ncloses in {:.0f} s, or tap", title, m_placement, std::ceil(left)),
            text, engine::Vector2(0.0f, h * 0.5f + text.style.size * 1.5f));
    }
}

}  // namespace BrisvaneSDK
