#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect e;
    for (const SceneObject* o = &object; o; o = o->GetParentObject()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            e.alpha *= g->m_alpha;
            e.interactable = e.interactable && g->m_interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
            stop = stop || g->m_ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
