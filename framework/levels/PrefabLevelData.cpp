/*
 * Copies a template level into the scene, links copy and descriptor both ways, and destroys the
 * copy on unload. The manager is optional: without one, the copy gets no parent and no active
 * level is recorded.
 */
#include "framework/levels/PrefabLevelData.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Instantiate.h"
#include "framework/levels/LevelManager.h"

namespace BrisvaneTools::LevelManager {

void PrefabLevelData::Load(ProgressCallback, LoadCallback onFinishLoad, bool autoActive,
                           LoadCallback onFailLoad) {
    LevelManager* manager = LevelManager::Instance();
    const PrefabLevel* original = m_levelRef.Get();
    PrefabLevel* copy =
        original ? engine::Instantiate(*original, manager ? manager->PrefabsParent() : nullptr) : nullptr;
    if (!copy) {
        engine::LogError("[LevelManager] PrefabLevel {} has no template level to copy", Id());
        Notify(onFailLoad, "level load failure callback");
        return;
    }
    SetLevel(copy);
    engine::SceneObject* object = copy->GetSceneObject();
    object->SetName(RemoveCloneSuffix(object->GetName()));
    copy->SetLevelData(this);
    // Set before the finish callback, so that callback already finds this level as the active one.
    if (manager) manager->SetActiveLevelData(this);
    engine::Log("[LevelManager] PrefabLevel " + Id() + " was loaded");
    Notify(onFinishLoad, "level load callback");
    // After the callback: it sees the children as the template left them.
    if (autoActive && Level()) Level()->SetActive(true);
}

void PrefabLevelData::Unload(UnloadCallback onFinishUnload) {
    if (::BrisvaneTools::LevelManager::Level* level = Level()) {
        engine::SceneObject* object = level->GetSceneObject();
        object->SetActive(false);
        engine::Destroy(*object);
        engine::Log("[LevelManager] PrefabLevel " + Id() + " was destroyed");
    }
    // Runs even when there was no level to destroy, so a caller waiting to continue is not left
    // hanging.
    Notify(onFinishUnload, Id());
}

}  // namespace BrisvaneTools::LevelManager
