#pragma once
// A scene named three ways (build index, path under the assets folder, name), filled in data
// files, with the scene manager's operations on it. The level framework uses the build index.
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"

namespace BrisvaneTools::LevelManager {

using LoadSceneMode = engine::LoadSceneMode;
using SceneOperationHandle = std::shared_ptr<engine::SceneOperation>;

struct SceneReference {
    std::int32_t sceneBuildIndex = -1;
    std::string sceneName;
    std::string scenePath;

    int SceneBuildIndex() const { return sceneBuildIndex; }
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    const std::string& Name() const { return sceneName; }
    // Whether the build list holds the scene by its build index.
    bool IsInBuildList() const;

    // Asynchronous operations; nullptr (and the scene manager's log line) when there is
    // nothing to load or unload.
    SceneOperationHandle LoadSceneByBuildIndexAsync(LoadSceneMode mode = LoadSceneMode::Additive) const;
    SceneOperationHandle UnloadSceneByBuildIndexAsync() const;
    SceneOperationHandle LoadSceneByPathAsynch(LoadSceneMode mode = LoadSceneMode::Additive) const;
    SceneOperationHandle UnloadSceneByPathAsynch() const;
    // By name; an empty name falls back to the path.
    SceneOperationHandle LoadSceneByNameAsynch(LoadSceneMode mode = LoadSceneMode::Additive) const;
    SceneOperationHandle UnloadSceneByNameAsynch() const;

    // The whole load inside the call; the loaded scene or nullptr.
    engine::Scene* LoadSceneByBuildIndex(LoadSceneMode mode = LoadSceneMode::Additive) const;
    engine::Scene* LoadSceneByPath(LoadSceneMode mode = LoadSceneMode::Additive) const;
    engine::Scene* LoadSceneByName(LoadSceneMode mode = LoadSceneMode::Additive) const;

    // Loaded scenes found by path, build index or name (nullptr when not loaded).
    engine::Scene* Scene() const;
    engine::Scene* GetSceneByBuildInex() const;
    engine::Scene* GetSceneByName() const;

    // The path.
    const std::string& ToString() const { return scenePath; }

private:
    static engine::Scene* LoadSceneNamed(const std::string& nameOrPath, LoadSceneMode mode);
};

// For classes whose own member is named SceneReference.
using SceneReferenceRecord = SceneReference;

}  // namespace BrisvaneTools::LevelManager
