#pragma once
// The level manager loads and unloads levels. Its sequence maps a level index to a level
// descriptor; the manager works on a private copy of that descriptor, tracks the copies of
// all loaded (or loading) levels in loading order, and remembers the most recently loaded
// one as the active level. Scene levels load asynchronously, template levels within the
// call; callers pass callbacks either way.
//
//   loads      LoadLevel(index | descriptor, onStart, onProgress, onFinish, autoUnload,
//              autoActive, onFail), AddLevel, SLoadLevel
//   unloads    Unload(index | descriptor, onFinish), UnloadAllLevels, SUnload
//   state      ActiveLevelData, ActiveLevel, GetAllLoadedLevelData, GetLoadedLevelDataAt
//
// A load that can never finish (no sequence, no descriptor for the index, a scene without a
// scene level) logs an error and calls onFail instead of onFinish.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/singletons/Singleton.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSequence.h"

namespace BrisvaneTools::LevelManager {

// One load request.
struct sLoadingLevelInfos {
    std::int32_t _index = -1;  // -1 when the request names a descriptor
    bool _autoActive = true;
    LoadCallback _onStartLoad;
    ProgressCallback _onProgressLoad;
    LoadCallback _onFinishLoad;
    LoadCallback _onFailLoad;
};

// For the manager, whose own member is named LevelSequence.
using LevelSequenceAsset = LevelSequence;

class LevelManager : public Core::DesignPatterns::Singleton<LevelManager> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.LevelManager.LevelManager";
    static constexpr Core::DesignPatterns::SingletonAttribute singletonAttribute{
        Core::DesignPatterns::KeepAcrossScenesMode::Disable,
        Core::DesignPatterns::MultipleInstanceMode::Ignore, Core::DesignPatterns::AutoCreateMode::Disable,
        Core::DesignPatterns::DestroyMode::SceneObject};

    enum class ESceneSetupMode { DISABLE_UNUSED_SCENE = 0, REMOVE_UNUSED_SCENE = 1 };

    engine::Ref<LevelSequenceAsset> m_levelSequence;
    bool m_useCustomPrefabsParent = false;
    engine::Ref<engine::Transform> m_prefabsParent;
    ESceneSetupMode m_sceneSetupMode = ESceneSetupMode::REMOVE_UNUSED_SCENE;  // no run-time effect

    LevelSequenceAsset* LevelSequence() const { return m_levelSequence.Get(); }
    void SetLevelSequence(LevelSequenceAsset* sequence) { m_levelSequence = sequence; }
    LevelSequenceAsset* GetLevelSequence() const { return m_levelSequence.Get(); }

    // The descriptor copy of the most recently loaded level; absent once that copy is destroyed.
    LevelData* ActiveLevelData() const { return m_activeLevelData.Get(); }
    void SetActiveLevelData(LevelData* data) { m_activeLevelData = data; }
    ::BrisvaneTools::LevelManager::Level* ActiveLevel() const;
    template <class T>
    T* GetActiveLevel() const {
        return dynamic_cast<T*>(ActiveLevel());
    }
    template <class T>
    T* GetActiveLevelData() const {
        return dynamic_cast<T*>(ActiveLevelData());
    }
    // m_prefabsParent when m_useCustomPrefabsParent, else the manager's own transform.
    engine::Transform* PrefabsParent() const;

    const std::vector<engine::Ref<LevelData>>& GetAllLoadedLevelData() const { return m_loadedLevels; }
    // nullptr and a log line outside the list.
    LevelData* GetLoadedLevelDataAt(int index) const;
    int LoadedLevelDataCount() const { return static_cast<int>(m_loadedLevels.size()); }

    void LoadLevel(int index, LoadCallback onStartLoad, ProgressCallback onProgressLoad,
                   LoadCallback onFinishLoad, bool autoUnload, bool autoActive, LoadCallback onFailLoad = {});
    void LoadLevel(const LevelData& levelData, LoadCallback onStartLoad, ProgressCallback onProgressLoad,
                   LoadCallback onFinishLoad, bool autoUnload, bool autoActive, LoadCallback onFailLoad = {});
    // The loaded level with the identifier of the sequence's descriptor for index.
    void Unload(int index, UnloadCallback onFinishUnload);
    // The first loaded level with levelData's identifier; nothing (no callback) when none is loaded.
    void Unload(const LevelData& levelData, UnloadCallback onFinishUnload);
    // One after the other, oldest first; the callback runs once, after the last (at once when none).
    void UnloadAllLevels(UnloadCallback onFinishUnload);
    // Starts loading for a request; levelData may be absent (the sequence gives it).
    void AddLevel(sLoadingLevelInfos request, const LevelData* levelData);

    // Forwarders to the registered instance (onFail runs when there is none).
    static void SLoadLevel(int index, LoadCallback onStartLoad, ProgressCallback onProgressLoad,
                           LoadCallback onFinishLoad, bool autoUnload, bool autoActive,
                           LoadCallback onFailLoad = {});
    static void SLoadLevel(const LevelData& levelData, LoadCallback onStartLoad,
                           ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoUnload,
                           LoadCallback onFailLoad = {});
    static void SUnload(const LevelData& levelData, UnloadCallback onFinishUnload);
    static void SUnload(int index, UnloadCallback onFinishUnload);

    void OnDestroy() override;

private:
    // Unloads the first entry with that identifier; false when none is loaded.
    bool UnloadById(const std::string& id, UnloadCallback onFinishUnload, bool logPosition);
    // Unloads the active level when asked to, then goes on with the request.
    void UnloadActiveThen(bool autoUnload, const char* logSuffix, sLoadingLevelInfos request,
                          const LevelData* levelData);
    static void Fail(const sLoadingLevelInfos& request);

    std::vector<engine::Ref<LevelData>> m_loadedLevels;
    engine::Ref<LevelData> m_activeLevelData;
};

}  // namespace BrisvaneTools::LevelManager
