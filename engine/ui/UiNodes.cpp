/*
 * Sorts a scene object's user-interface components into typed lists and keeps the result under the
 * object's address. UiNodeOf empties the whole cache when ChangeEpoch::Structure() has moved on,
 * then builds a node on its first request. A returned reference lasts only until the first call
 * after such a change, so callers must not keep it across frames.
 */
#include "engine/ui/UiNodes.h"

#include <unordered_map>

#include "engine/core/ChangeEpoch.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/StencilMask.h"

namespace engine {
namespace {

struct Cache {
    std::unordered_map<const SceneObject*, UiNode> nodes;
    std::uint64_t structure = 0;
};

template <class T>
void Collect(Component* c, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

UiNode Build(const SceneObject& object) {
    UiNode n;
    for (std::size_t i = 0, count = object.GetComponentCount(); i < count; ++i) {
        Component* c = object.GetComponentAt(i);
        // Plain behaviours and transforms are most components: one cast rules them out.
        if (!dynamic_cast<UiBehaviour*>(c)) continue;
        Collect(c, n.graphics);
        Collect(c, n.groups);
        Collect(c, n.fitters);
        Collect(c, n.layoutGroups);
        Collect(c, n.layoutElements);
        Collect(c, n.rectMasks);
        Collect(c, n.stencilMasks);
        Collect(c, n.canvases);
        // The first raycaster in component order is kept; later ones are ignored.
        if (!n.raycaster) n.raycaster = dynamic_cast<CanvasRaycaster*>(c);
    }
    return n;
}

}  // namespace

const UiNode& UiNodeOf(const SceneObject& object) {
    static Cache cache;
    if (cache.structure != ChangeEpoch::Structure()) {
        cache.nodes.clear();
        cache.structure = ChangeEpoch::Structure();
    }
    auto it = cache.nodes.find(&object);
    // Inserting into an unordered_map leaves references to its elements valid, so nodes handed out
    // earlier survive this.
    if (it == cache.nodes.end()) it = cache.nodes.emplace(&object, Build(object)).first;
    return it->second;
}

}  // namespace engine
