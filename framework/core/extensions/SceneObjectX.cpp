/*
 * Assigns a layer to an object and, on request, to its whole subtree by calling itself for each
 * child, parents before children.
 */
#include "framework/core/extensions/SceneObjectX.h"

namespace BrisvaneTools::Core::Extensions::SceneObjectX {

void SetLayer(engine::SceneObject& obj, int layer, bool recursively) {
    obj.SetLayer(layer);
    if (!recursively) return;
    for (engine::Transform* child : obj.GetTransform()->GetChildren()) {
        SetLayer(*child->GetSceneObject(), layer, true);
    }
}

}  // namespace BrisvaneTools::Core::Extensions::SceneObjectX
