/*
 * Adds up frames and unscaled seconds on each update and, once the refresh interval has passed,
 * turns the totals into one line of text. A callback registered with the renderer paints that
 * line; it captures this object, so the handle returned at registration is kept for removing it on
 * destruction. Sampling goes on while the overlay is hidden, because the visibility flag is read
 * only inside the callback.
 */
#include "framework/debug/FrameStats.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "framework/debug/Pyxal.h"

namespace BrisvaneTools::Pyxal {

using Command = Pyxal::Command;

void FrameStats::OnCreate() {
    Pyxal::Subscribe(this);
    engine::Runtime* runtime = engine::Runtime::Current();
    _renderer = runtime ? runtime->GetSystem<engine::RendererBase>() : nullptr;
    if (!_renderer) return;
    _drawer = _renderer->AddOverlayDrawer([this](engine::Overlay2D& overlay) {
        if (!visible) return;
        const float w = static_cast<float>(engine::Screen::Width());
        const engine::Rect safe = engine::Screen::SafeArea();
        // Lengths are given for a screen 450 wide and scaled from there: a width of 900 gives 2,
        // so the text is 22 high on a bar of 36.
        const float scale = w / 450.0f;
        engine::TextLayoutSettings settings;
        settings.style.size = 11.0f * scale;
        settings.style.family = engine::FontFamily::Mono;
        settings.richText = false;
        const float height = 18.0f * scale;
        // Below the level header, on the left: clear of the notch and of the coin counter.
        const float top = safe.YMax() - 64.0f * scale;
        overlay.DrawRect(engine::Rect(safe.x, top - height, w * 0.72f, height), engine::Color(0, 0, 0, 0.6f));
        overlay.DrawText(_line, settings, engine::Vector2(safe.x + 4.0f * scale, top - 3.0f * scale));
    });
}

void FrameStats::OnDestroy() {
    Pyxal::UnSubscribe(this);
    if (_renderer && _drawer) _renderer->RemoveOverlayDrawer(_drawer);
    _drawer = 0;
}

void FrameStats::Toggle() {
    visible = !visible;
}

void FrameStats::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) Toggle();
    _elapsed += engine::Time::UnscaledDeltaTime();
    ++_frames;
    if (_elapsed < RefreshSeconds) return;
    const engine::Runtime* runtime = engine::Runtime::Current();
    const int drawCalls = _renderer ? _renderer->LastFrameStats().drawCalls : 0;
    // The mean over the interval: 15 frames in 0.25 s give 1000 * 0.25 / 15 = 16.67 ms. _frames
    // was incremented above, so it is at least 1 here.
    _line = fmt::format("frame {:.2f} ms   objects {}   draw calls {}", 1000.0f * _elapsed / _frames,
                        runtime ? runtime->ObjectCount() : 0, drawCalls);
    // Both totals restart together, so the time and the count keep covering the same frames.
    _elapsed = 0.0f;
    _frames = 0;
}

void FrameStats::Describe(engine::TypeBuilder<FrameStats>& t) {
    t.Name(FullTypeName)
        .Base<engine::Behaviour>()
        .Field("visible", &FrameStats::visible, {.attributes = {Command("Frame statistics overlay")}})
        .Method("Toggle", &FrameStats::Toggle,
                {.attributes = {Command("Show or hide the frame statistics")}});
}

}  // namespace BrisvaneTools::Pyxal
