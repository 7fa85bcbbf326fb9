/*
 * Keeps a rectangle fitted to the usable part of the screen, computed in the parent's units.
 * Enabling, banner changes and size changes only set a flag, so several of them in one frame cost
 * a single refit in OnLateUpdate. Enabled instances sit in a static list, through which a new
 * banner height reaches them.
 */
#include "framework/menus/utils/SafeArea.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/platform/Screen.h"

namespace BrisvaneTools::Menus::Utils {

void SafeArea::AdsHeightChanged(float height) {
    // Stored for all instances and read at refit time, so an area enabled later uses it too.
    adsHeight = height;
    for (const engine::Ref<SafeArea>& ref : safeAreas)
        if (SafeArea* area = ref.Get()) area->RequestRefit();
}

void SafeArea::OnEnable() {
    std::erase_if(safeAreas, [](const engine::Ref<SafeArea>& r) { return !r; });
    safeAreas.emplace_back(this);
    RequestRefit();
}

void SafeArea::OnDisable() {
    std::erase_if(safeAreas, [this](const engine::Ref<SafeArea>& r) { return !r || r.Get() == this; });
}

void SafeArea::OnDestroy() {
    destroyed = true;
}

void SafeArea::OnRectSizeChanged() {
    engine::RectTransform* rect = GetRectTransform();
    // Exact comparison works here because m_fittedSize was read back from this same rectangle
    // after the refit.
    if (rect && rect->GetRect().width == m_fittedSize.x && rect->GetRect().height == m_fittedSize.y) return;
    RequestRefit();
}

void SafeArea::OnLateUpdate() {
    if (!updateRectThisFrame) return;
    // Cleared before the event is raised, so a refit requested by a listener stays pending for the
    // next late update.
    updateRectThisFrame = false;
    UpdateRect();
    engine::CallGameCode(typeid(*this), "OnSafeAreaChanged", [] { s_onSafeAreaChanged.Invoke(); });
}

engine::Rect SafeArea::GetScreenSafeAreaRelative(engine::Vector2 size) const {
    engine::Rect s = engine::Screen::SafeArea();
    if (usingAdsHeight) {
        // The strip comes off the bottom and the top edge stays: y 0 and height 2400 with a banner
        // of 150 become y 150 and height 2250.
        s.height -= adsHeight;
        s.y += adsHeight;
    }
    // At least 1, so a screen size of 0 does not divide by zero.
    const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
    return {size.x * s.x / w, size.y * s.y / h, size.x * s.width / w, size.y * s.height / h};
}

void SafeArea::UpdateRect() {
    if (destroyed) return;
    if (!m_rect || !m_parentRect) {
        m_rect = GetRectTransform();
        engine::SceneObject* parent = GetSceneObject() ? GetSceneObject()->GetParentObject() : nullptr;
        m_parentRect = parent ? parent->GetRectTransform() : nullptr;
    }
    engine::RectTransform* rect = m_rect.Get();
    engine::RectTransform* parent = m_parentRect.Get();
    if (!rect || !parent) return;
    const engine::Rect p = parent->GetRect();
    const engine::Rect r = GetScreenSafeAreaRelative({p.width, p.height});
    rect->SetOffsetMin({r.x, r.y});
    // The size is given relative to the parent: an area 900 wide in a parent 1000 wide gives -100.
    rect->SetSizeDelta({r.width - p.width, r.height - p.height});
    m_fittedSize = {rect->GetRect().width, rect->GetRect().height};
}

}  // namespace BrisvaneTools::Menus::Utils
