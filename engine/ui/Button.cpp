/*
 * Puts pointer clicks and scripted presses through one check before the click list runs.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    (void)e;
    Press();
}

}  // namespace engine
