/*
 * Drives a scene level through two cooperating paths: a routine polls the operation for progress,
 * while a scene-loaded listener finds the level and completes the load. Both hold a Ref to the
 * descriptor and check it before use, since it may disappear in between. The stored operation ties
 * a notification to its load, and the stored callbacks carry the result to the caller.
 */
#include "framework/levels/SceneLevelData.h"

#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"

namespace BrisvaneTools::LevelManager {

engine::RoutineHandle SceneLevelData::RoutineRunner::Run(engine::Routine routine) {
    RoutineRunner* runner = Instance();
    // Without a runner the routine is not started and the caller gets an empty handle.
    return runner ? runner->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void SceneLevelData::Load(ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoActive,
                          LoadCallback onFailLoad) {
    m_operation = m_sceneReference.LoadSceneByBuildIndexAsync(LoadSceneMode::Additive);
    // The callbacks are stored before the operation is checked, because Fail reads the failure
    // callback from the member.
    m_onFinishLoadCallback = std::move(onFinishLoad);
    m_onFailLoadCallback = std::move(onFailLoad);
    m_autoActive = autoActive;
    if (!m_operation) {
        engine::LogError("[LevelManager] SceneLevel {} cannot load: no scene with build index {}", Id(),
                         m_sceneReference.sceneBuildIndex);
        Fail();
        return;
    }
    RoutineRunner::Run(LoadProgress(engine::Ref<SceneLevelData>(*this), std::move(onProgressLoad)));
}

engine::Routine SceneLevelData::LoadProgress(engine::Ref<SceneLevelData> self,
                                             ProgressCallback onProgressLoad) {
    if (SceneLevelData* data = self.Get()) data->Subscribe();
    for (;;) {
        // Fetched anew on each pass: the descriptor may have been destroyed while the routine was
        // suspended.
        SceneLevelData* data = self.Get();
        if (!data || !data->m_operation) co_return;
        // Progress only while unfinished: the final value is never reported.
        if (data->m_operation->IsDone()) {
            co_await engine::WaitSeconds(0.0);
            co_return;
        }
        if (onProgressLoad)
            Notify([&] { onProgressLoad(data->m_operation->Progress()); }, "level progress callback");
        co_await engine::NextFrame();
    }
}

void SceneLevelData::Subscribe() {
    engine::SceneManager* manager = engine::SceneManager::Current();
    // A listener that is already registered is kept, so one descriptor never holds two at once.
    if (!manager || m_sceneLoadedListener) return;
    const engine::Ref<SceneLevelData> self(*this);
    m_sceneLoadedListener = manager->AddSceneLoadedListener([self](engine::Scene& scene) {
        if (SceneLevelData* data = self.Get()) data->OnSceneLoaded(scene);
    });
}

void SceneLevelData::Unsubscribe() {
    if (!m_sceneLoadedListener) return;
    if (engine::SceneManager* manager = engine::SceneManager::Current())
        manager->RemoveSceneLoadedListener(m_sceneLoadedListener);
    // Cleared even when no scene manager remains, so that a later Subscribe is not blocked by a
    // stale id.
    m_sceneLoadedListener = {};
}

void SceneLevelData::OnSceneLoaded(engine::Scene& scene) {
    // Only the notification of this load's own scene: overlapping loads cannot swap scenes.
    if (!m_operation || m_operation->GetScene() != &scene) return;
    // Done before any callback runs, so a finish or failure callback that starts another load can
    // subscribe afresh.
    Unsubscribe();

    const std::vector<engine::SceneObject*> roots = scene.GetRootObjects();
    SceneLevel* level = nullptr;
    for (engine::SceneObject* root : roots) {
        // The first match in root order wins; later roots are not searched.
        level = root->GetComponentInChildren<SceneLevel>(false);
        if (level) break;
    }
    if (!level) {
        engine::LogError("[LevelManager] ({0}) : Level not founded in the scene '{1}'!", GetName(),
                         scene.GetName());
        Fail();
        return;
    }
    engine::SceneObject* levelObject = level->GetSceneObject();
    levelObject->SetName(RemoveCloneSuffix(levelObject->GetName()));
    level->SetLevelData(this);
    std::vector<engine::Ref<engine::SceneObject>> rootRefs(roots.begin(), roots.end());
    level->SetRootObjects(std::move(rootRefs));
    SetLevel(level);
    // Activation, the active-level record and the OnLevelCreated hook all precede the finish
    // callback, which therefore sees a fully linked level. Template levels differ: they activate
    // after it.
    level->SetActive(m_autoActive);
    if (LevelManager* manager = LevelManager::Instance()) manager->SetActiveLevelData(this);
    OnLevelCreated(*level);
    engine::Log("[LevelManager] SceneLevel " + Id() + " loaded");
    Notify(m_onFinishLoadCallback, "level load callback");
}

void SceneLevelData::Fail() {
    // Has an effect only when a listener is registered; a load that failed to start has none from
    // this attempt.
    Unsubscribe();
    Notify(m_onFailLoadCallback, "level load failure callback");
}

void SceneLevelData::Unload(UnloadCallback onFinishUnload) {
    // Stops a load still in progress from linking its level after the unload was requested.
    Unsubscribe();
    m_operation = m_sceneReference.UnloadSceneByBuildIndexAsync();
    RoutineRunner::Run(UnloadProgress(m_operation, Id(), std::move(onFinishUnload)));
}

// Takes the operation and the id by value, so the unload is followed to its end even if the
// descriptor is destroyed meanwhile. A null operation skips the wait, and the callback still runs.
engine::Routine SceneLevelData::UnloadProgress(std::shared_ptr<engine::SceneOperation> operation,
                                               std::string id, UnloadCallback onFinishUnload) {
    while (operation && !operation->IsDone()) co_await engine::NextFrame();
    co_await engine::WaitSeconds(0.0);
    engine::Log("[LevelManager] SceneLevel " + id + " was unloaded");
    Notify(onFinishUnload, id);
}

}  // namespace BrisvaneTools::LevelManager
