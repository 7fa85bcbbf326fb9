/*
 * Pointer and selection callbacks just record flags here; CurrentState works out the state from
 * them on demand. OnUpdate then moves the target graphic's tint toward that state's colour every
 * frame. Enabling applies the colour at once, while disabling puts the graphic back to white.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/PointerEventData.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    const SceneObject* o = GetSceneObject();
    return !o || CanvasGroup::EffectOn(*o).interactable;
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order of these tests is the priority. A press dragged off the widget shows as Selected,
    // and as Pressed again once the pointer returns.
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_pointerDown) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    if (m_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    (void)e;
    if (IsInteractable()) m_pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    (void)e;
    // Cleared without an interactable check, so a widget turned off in mid-press still lets go.
    m_pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    (void)e;
    m_pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData& e) {
    (void)e;
    m_pointerInside = false;
}

void Selectable::OnCreate() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    return c * m_colors.colorMultiplier;
}

void Selectable::OnEnable() {
    if (Graphic* g = m_targetGraphic.Get(); g && m_transition == SelectableTransition::ColorTint)
        g->SetTint(StateColor(CurrentState()));
}

void Selectable::OnDisable() {
    // Dropped so that a widget enabled again does not start out pressed or highlighted.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* g = m_targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::OnUpdate() {
    Graphic* g = m_targetGraphic.Get();
    if (!g || m_transition != SelectableTransition::ColorTint) return;
    const Color target = StateColor(CurrentState());
    const float fade = m_colors.fadeDuration;
    // The blend starts from the current tint, so each frame covers a share of the remaining gap:
    // 0.02 s with a 0.1 s fade moves a fifth of it. A duration of zero or less jumps straight
    // there.
    const float t = fade > 0.0f ? Mathf::Clamp01(Time::UnscaledDeltaTime() / fade) : 1.0f;
    g->SetTint(Color::Lerp(g->GetTint(), target, t));
}

}  // namespace engine
