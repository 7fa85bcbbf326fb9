/*
 * Clamps group opacity and combines the enabled groups from an object up towards its root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiNodes.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    MarkListChanged();
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect e;
    for (const SceneObject* o = &object; o; o = o->GetParentObject()) {
        bool stop = false;
        for (CanvasGroup* g : UiNodeOf(*o).groups) {
            if (!g->IsEnabled()) continue;
            // Alpha 0.5 here and 0.5 on a parent give 0.25.
            e.alpha *= g->m_alpha;
            e.interactable = e.interactable && g->m_interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
            stop = stop || g->m_ignoreParentGroups;
        }
        // Tested after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return e;
}

}  // namespace engine
