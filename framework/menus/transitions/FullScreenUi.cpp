/*
 * Copies the position and size of the enclosing canvas onto this object's own rectangle at each
 * pre-render step. Both rectangles are looked up on first use and then kept.
 */
#include "framework/menus/transitions/FullScreenUi.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace BrisvaneTools::Menus::Transitions {

engine::RectTransform* FullScreenUi::Frame() {
    if (!m_frame) m_frame = GetRectTransform();
    return m_frame.Get();
}

// A search that finds no canvas is repeated at the next call, while a found one is kept until its
// reference goes empty.
engine::RectTransform* FullScreenUi::Copy() {
    if (!m_copy && GetSceneObject()) {
        if (engine::Canvas* canvas = GetSceneObject()->GetComponentInParent<engine::Canvas>(true))
            m_copy = canvas->GetRectTransform();
    }
    return m_copy.Get();
}

void FullScreenUi::OnPreRender() {
    engine::RectTransform* copy = Copy();
    engine::RectTransform* frame = Frame();
    // The two are equal when the canvas sits on this very object, which leaves nothing to copy.
    if (!copy || !frame || copy == frame) return;
    frame->SetPosition(copy->GetPosition());
    frame->SetSizeDelta(copy->GetSizeDelta());
}

}  // namespace BrisvaneTools::Menus::Transitions
