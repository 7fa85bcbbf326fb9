/*
 * Turns a scene's stored index, path or name into load, unload and lookup calls on the engine's
 * current scene manager. The manager is asked for anew in each call, and without one the result is
 * nullptr or false. The blocking loads by path and by name first resolve the string to a build
 * index, while the asynchronous ones hand the string straight to the manager.
 */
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

SceneOperationHandle SceneReference::LoadSceneByBuildIndexAsync(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadSceneAsync(sceneBuildIndex, mode) : nullptr;
}

SceneOperationHandle SceneReference::UnloadSceneByBuildIndexAsync() const {
    engine::SceneManager* m = Manager();
    return m ? m->UnloadSceneAsync(sceneBuildIndex) : nullptr;
}

SceneOperationHandle SceneReference::LoadSceneByPathAsynch(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadSceneAsync(scenePath, mode) : nullptr;
}

SceneOperationHandle SceneReference::UnloadSceneByPathAsynch() const {
    engine::SceneManager* m = Manager();
    return m ? m->UnloadSceneAsync(scenePath) : nullptr;
}

SceneOperationHandle SceneReference::LoadSceneByNameAsynch(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    // The fallback tests for an empty name alone; a filled name that matches no scene does not
    // lead to the path being tried.
    if (!m) return nullptr;
    // The scene manager takes a build-list scene's name or a path alike.
    return m->LoadSceneAsync(sceneName.empty() ? scenePath : sceneName, mode);
}

SceneOperationHandle SceneReference::UnloadSceneByNameAsynch() const {
    engine::SceneManager* m = Manager();
    if (!m) return nullptr;
    // The name serves to find a loaded scene, whose own path is then unloaded; an empty name or no
    // match leaves the stored path.
    engine::Scene* scene = sceneName.empty() ? nullptr : m->GetSceneByName(sceneName);
    return m->UnloadSceneAsync(scene ? scene->GetPath() : scenePath);
}

engine::Scene* SceneReference::LoadSceneByBuildIndex(LoadSceneMode mode) const {
    engine::SceneManager* m = Manager();
    return m ? m->LoadScene(sceneBuildIndex, mode) : nullptr;
}

engine::Scene* SceneReference::LoadSceneByPath(LoadSceneMode mode) const {
    return LoadSceneNamed(scenePath, mode);
}

engine::Scene* SceneReference::LoadSceneByName(LoadSceneMode mode) const {
    return LoadSceneNamed(sceneName.empty() ? scenePath : sceneName, mode);
}

engine::Scene* SceneReference::LoadSceneNamed(const std::string& nameOrPath, LoadSceneMode mode) {
    engine::SceneManager* m = Manager();
    if (!m) return nullptr;
    const int index = m->GetBuildIndexByName(nameOrPath);
    // A negative index means the string matched nothing in the build list, so the load stops here
    // with a log line.
    if (index < 0) {
        engine::LogError("[LevelManager] The scene '{}' is not in the build list", nameOrPath);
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

engine::Scene* SceneReference::GetSceneByName() const {
    engine::SceneManager* m = Manager();
    // Unlike the loads by name, this lookup has no fallback to the path.
    return m ? m->GetSceneByName(sceneName) : nullptr;
}

}  // namespace BrisvaneTools::LevelManager
