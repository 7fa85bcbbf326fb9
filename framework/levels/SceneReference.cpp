#include "framework/levels/SceneReference.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace BrisvaneTools::LevelManager {

namespace {

engine::SceneManager* Manager() {
    return engine::SceneManager::Current();
}

}  // namespace

bool SceneReference::IsInBuildList() const {
    engine::SceneManager* m = Manager();
    return m && m->GetBuildList().PathOf(sceneBuildIndex).has_value();
}

SceneOperation SceneReference::LoadSceneByBuildIndexAsync(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadSceneAsync(sceneBuildIndex, mode) : nullptr;
}

SceneOperation SceneReference::UnloadSceneByBuildIndexAsync() const {
    engine::SceneManager* m = Manager();
    return m ? m->UnloadSceneAsync(sceneBuildIndex) : nullptr;
}

SceneOperation SceneReference::LoadSceneByPathAsynch(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadSceneAsync(scenePath, mode) : nullptr;
}

SceneOperation SceneReference::UnloadSceneByPathAsynch() const {
    engine::SceneManager* m = Manager();
    return m ? m->UnloadSceneAsync(scenePath) : nullptr;
}

engine::Scene* SceneReference::LoadSceneByBuildIndex(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadScene(sceneBuildIndex, mode) : nullptr;
}

engine::Scene* SceneReference::LoadSceneByPath(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    if (!m) return nullptr;
    const int index = m->GetBuildList().IndexOf(scenePath);
    if (index < 0) {
        engine::LogError("[LevelManager] The scene '{}' is not in the build list", scenePath);
        return nullptr;
    }
    return m->LoadScene(index, mode);
}

engine::Scene* SceneReference::Scene() const {
    engine::SceneManager* m = Manager();
    return m ? m->GetSceneByPath(scenePath) : nullptr;
}

engine::Scene* SceneReference::GetSceneByBuildInex() const {
    engine::SceneManager* m = Manager();
    return m ? m->GetSceneByBuildIndex(sceneBuildIndex) : nullptr;
}

}  // namespace BrisvaneTools::LevelManager
