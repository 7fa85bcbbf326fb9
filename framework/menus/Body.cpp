/*
 * Gives transitions a menu body's rectangle and opacity group, filling unset references from its
 * own object at creation and falling back to that object on reads.
 */
#include "framework/menus/Body.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace BrisvaneTools::Menus {

engine::RectTransform* Body::Frame() const {
    if (engine::RectTransform* frame = m_frame.Get()) return frame;
    return GetSceneObject() ? GetSceneObject()->GetRectTransform() : nullptr;
}

engine::CanvasGroup* Body::Group() const {
    if (engine::CanvasGroup* group = m_group.Get()) return group;
    return GetComponent<engine::CanvasGroup>();
}

void Body::OnCreate() {
    EnsureParts();
}

void Body::EnsureParts() {
    engine::SceneObject* object = GetSceneObject();
    if (!object) return;
    // Must run before the lookup below, which would otherwise find no group; an assigned m_group
    // suppresses the addition.
    if (!m_group && !object->GetComponent<engine::CanvasGroup>()) object->AddComponent<engine::CanvasGroup>();
    if (!m_group) m_group = object->GetComponent<engine::CanvasGroup>();
    if (!m_frame) m_frame = object->GetRectTransform();
}

}  // namespace BrisvaneTools::Menus
