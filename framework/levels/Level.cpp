/*
 * Switches a level's root objects together; a prefab level with an empty list first fills it from
 * its own children.
 */
#include "framework/levels/Level.h"

#include "engine/core/Transform.h"

namespace BrisvaneTools::LevelManager {

void Level::SetActive(bool value) {
    for (const auto& ref : rootObjects)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(value);
    isActivated = value;
}

void PrefabLevel::SetActive(bool value) {
    // Once filled, the list is kept, so children added later are not switched.
    if (rootObjects.empty()) {
        if (engine::Transform* own = GetTransform()) {
            for (std::size_t i = 0; i < own->GetChildCount(); ++i)
                rootObjects.emplace_back(own->GetChild(i)->GetSceneObject());
        }
    }
    Level::SetActive(value);
}

}  // namespace BrisvaneTools::LevelManager
