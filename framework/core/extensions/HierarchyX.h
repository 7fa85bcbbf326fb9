/*
 * Lists or destroys the objects one level below a transform; grandchildren are never listed
 * themselves. The destroying functions first collect their targets in a vector of their own, then
 * hand each one to ObjectX::SafeDestroy.
 */
#pragma once
// Direct children of a transform.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/core/extensions/ObjectX.h"

namespace BrisvaneTools::Core::Extensions::HierarchyX {

// In child order.
inline std::vector<engine::Transform*> GetOnlyChildren(const engine::Transform& container) {
    return container.GetChildren();
}

// The T of each direct child that carries one.
template <class T>
std::vector<T*> GetOnlyChildrenOfType(const engine::Transform& container) {
    std::vector<T*> found;
    for (engine::Transform* child : container.GetChildren()) {
        // A child without a T is skipped, so the result can be shorter than the child list and
        // holds no null.
        if (T* t = child->GetSceneObject()->GetComponent<T>()) found.push_back(t);
    }
    return found;
}

inline void SafeDestroyChildren(const engine::Transform& container, bool forceImmediate = false) {
    // Walks the returned copy, so the loop does not depend on the container's live child list.
    for (engine::Transform* child : GetOnlyChildren(container)) {
        ObjectX::SafeDestroy(child->GetSceneObject(), forceImmediate);
    }
}

template <class T>
void SafeDestroyChildrenOfType(const engine::Transform& container, bool forceImmediate = false) {
    // The whole child object is destroyed, not just its T component.
    for (T* t : GetOnlyChildrenOfType<T>(container))
        ObjectX::SafeDestroy(t->GetSceneObject(), forceImmediate);
}

}  // namespace BrisvaneTools::Core::Extensions::HierarchyX
