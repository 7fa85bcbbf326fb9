/*
 * Turns cover progress into the opacity of a canvas group, which is found on first use and kept
 * for the later calls.
 */
#include "framework/menus/transitions/UiFader.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/transitions/TransitionRoutines.h"

namespace BrisvaneTools::Menus::Transitions {

engine::CanvasGroup* UiFader::Group() {
    if (!m_group && GetSceneObject()) {
        // A group already on the object is taken over, with its other settings; a new one is added
        // only when there is none.
        m_group = GetComponent<engine::CanvasGroup>();
        if (!m_group) m_group = GetSceneObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_group.Get();
}

void UiFader::Setup(engine::Color color, float closeDuration, float openDuration) {
    SetBackgroundColor(color);
    SetDurations(closeDuration, openDuration);
}

void UiFader::ApplyProgress(float progress) {
    if (engine::CanvasGroup* group = Group()) group->SetAlpha(BlendClamped(0.0f, 1.0f, progress));
}

}  // namespace BrisvaneTools::Menus::Transitions
