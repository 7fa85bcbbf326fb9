/*
 * Answers transform and name requests through the owning scene object; a component without one has
 * no transform and falls back to the name stored in Object.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Component::GetTransform() const {
    return m_sceneObject ? m_sceneObject->GetTransform() : nullptr;
}

const std::string& Component::GetName() const {
    return m_sceneObject ? m_sceneObject->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
    if (m_sceneObject)
        m_sceneObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

}  // namespace engine
