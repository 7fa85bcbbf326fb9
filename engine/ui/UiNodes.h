#pragma once
// The user-interface components of one scene object, found once and kept until components
// are added or destroyed anywhere (ChangeEpoch::Structure()), so the layout, draw and hit
// passes look them up without a dynamic_cast per object and pass.
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasRaycaster;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class SceneObject;
class StencilMask;

struct UiNode {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<LayoutElement*> layoutElements;
    std::vector<RectMask*> rectMasks;
    std::vector<StencilMask*> stencilMasks;
    std::vector<Canvas*> canvases;
    CanvasRaycaster* raycaster = nullptr;
};

// The object's node (empty lists for an object without such components).
const UiNode& UiNodeOf(const SceneObject& object);

}  // namespace engine
