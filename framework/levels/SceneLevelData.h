#pragma once
// A level that lives in its own scene: loaded additively by build index, its scene root found
// among the scene's root objects once the scene manager reports that very scene loaded.
// Loads and unloads are watched by routines on the routine runner, a singleton that the
// descriptors (assets, which cannot run routines) borrow.
#include <memory>

#include "engine/reflect/EventList.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/singletons/Singleton.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/SceneReference.h"

namespace BrisvaneTools::LevelManager {

class SceneLevel;

class SceneLevelData : public LevelData {
public:
    class RoutineRunner : public Core::DesignPatterns::Singleton<RoutineRunner> {
    public:
        static constexpr const char* FullTypeName = "BrisvaneTools.LevelManager.SceneLevelData.RoutineRunner";
        static constexpr Core::DesignPatterns::SingletonAttribute singletonAttribute{
            Core::DesignPatterns::KeepAcrossScenesMode::Disable,
            Core::DesignPatterns::MultipleInstanceMode::Replace, Core::DesignPatterns::AutoCreateMode::Enable,
            Core::DesignPatterns::DestroyMode::SceneObject};

        // Runs the routine on the registered runner, made on demand.
        static engine::RoutineHandle Run(engine::Routine routine);
    };

    SceneReferenceRecord m_sceneReference;

    const SceneReferenceRecord& SceneReference() const { return m_sceneReference; }

protected:
    void Load(ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoActive,
              LoadCallback onFailLoad) override;
    void Unload(UnloadCallback onFinishUnload) override;
    // Called once the level has been found and linked.
    virtual void OnLevelCreated(::BrisvaneTools::LevelManager::Level& level) { (void)level; }

private:
    static engine::Routine LoadProgress(engine::Ref<SceneLevelData> self, ProgressCallback onProgressLoad);
    static engine::Routine UnloadProgress(std::shared_ptr<engine::SceneOperation> operation, std::string id,
                                          UnloadCallback onFinishUnload);
    void Subscribe();
    void Unsubscribe();
    void OnSceneLoaded(engine::Scene& scene);
    void Fail();

    std::shared_ptr<engine::SceneOperation> m_operation;
    LoadCallback m_onFinishLoadCallback;
    LoadCallback m_onFailLoadCallback;
    bool m_autoActive = false;
    engine::ListenerId m_sceneLoadedListener;
};

}  // namespace BrisvaneTools::LevelManager
