#pragma once
// Copies of hierarchies: from a template (Templates::Load) or from a live object.
//   Instantiate      the public copy: fields copied, references remapped, "(Clone)" name,
//                    creation and enable steps inside the call for active objects
//   CloneHierarchy   the shared worker (scene files use it for template instances)
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

// Copies `original` with its whole hierarchy. With a parent, the copy keeps the
// original's local values under it (or its world placement when keepWorldPosition);
// without one, it becomes a root of the active scene at the original's world placement.
// References to objects inside the copied hierarchy point into the copy; others are
// kept. nullptr (and a log line) without a running Runtime.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool keepWorldPosition = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool keepWorldPosition = false) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T>: T is a component");
    const SceneObject* o = component.GetSceneObject();
    if (!o) return nullptr;
    SceneObject* copy = Instantiate(*o, parent, keepWorldPosition);
    return copy ? dynamic_cast<T*>(MatchingComponent(*o, component, *copy)) : nullptr;
}

// The component of `copy` at the place `component` has in `original`'s hierarchy.
Component* MatchingComponent(const SceneObject& original, const Component& component, SceneObject& copy);

struct CloneResult {
    SceneObject* root = nullptr;
    bool rootActive = true;                          // the original root's own active flag
    std::unordered_map<const Object*, Object*> map;  // original -> copy
    std::vector<std::pair<const Component*, Component*>> components;
};

// Creates the copy's objects and components (the root inactive, under `parent` or as a
// root of `scene`), copies transform values, then the registered fields with references
// remapped. Unregistered component classes are left out with a log line. Callers open a
// CreationBatch around this and switch the root on when they are ready.
bool CloneHierarchy(const SceneObject& original, Transform* parent, Scene* scene, CloneResult& out);

}  // namespace engine
