/*
 * Builds an invisible full-screen canvas that catches pointer input ahead of canvases sorted below
 * it.
 */
#include "engine/ui/InputBlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

SceneObject* CreateInputBlocker(std::string name, Transform* parent, int sortingOrder) {
    SceneObject* object = CreateUiObject(std::move(name), parent);
    if (!object) return nullptr;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<CanvasRaycaster>();
    auto* image = object->AddComponent<Image>();
    // Zero alpha keeps it unseen; hits depend on the raycast-target flag, not on the colour.
    image->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    image->SetRaycastTarget(true);
    return object;
}

}  // namespace engine
