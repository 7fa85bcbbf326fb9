/*
 * Sets up a scene and copies its root list in order, so callers can loop while roots come and go.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : Object(std::move(name)), m_buildIndex(buildIndex) {}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_roots.Size());
    for (Transform* t : m_roots) out.push_back(t->GetSceneObject());
    return out;
}

}  // namespace engine
