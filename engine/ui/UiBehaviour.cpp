/*
 * Fetches the rect transform through the scene object, giving null without a scene object.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine {

RectTransform* UiBehaviour::GetRectTransform() const {
    return GetSceneObject() ? GetSceneObject()->GetRectTransform() : nullptr;
}

}  // namespace engine
