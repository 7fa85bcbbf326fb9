#pragma once
// A level descriptor: a configuration asset that brings one level into the game and takes it
// out again. The level manager always works on a private copy, so what a load writes (the
// level, the pending operation, the callbacks) belongs to that copy.
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace BrisvaneTools::LevelManager {

class Level;

using LoadCallback = std::function<void()>;
using ProgressCallback = std::function<void(float)>;
// Takes the identifier of the level that was unloaded.
using UnloadCallback = std::function<void(const std::string&)>;

// The name without any "(Clone)", so a copy keeps the identifier of its original.
std::string RemoveCloneSuffix(std::string name);

class LevelData : public engine::Asset {
public:
    bool m_useCustomID = false;
    std::string m_id;

    // m_id when m_useCustomID is set, else the asset's name.
    std::string Id() const { return m_useCustomID ? m_id : GetName(); }
    // The scene root of the loaded level (nullptr before the load, or once it is gone).
    ::BrisvaneTools::LevelManager::Level* Level() const;
    void SetLevel(::BrisvaneTools::LevelManager::Level* level);

    // onFailLoad runs instead of onFinishLoad when the level can never be ready.
    void LoadLevel(ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoActive,
                   LoadCallback onFailLoad = {}) {
        Load(std::move(onProgressLoad), std::move(onFinishLoad), autoActive, std::move(onFailLoad));
    }
    void UnloadLevel(UnloadCallback onFinishUnload) { Unload(std::move(onFinishUnload)); }

protected:
    friend class LevelManager;
    LevelData() = default;

    virtual void Load(ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoActive,
                      LoadCallback onFailLoad) = 0;
    virtual void Unload(UnloadCallback onFinishUnload) = 0;

    // Runs a caller's callback behind the exception barrier.
    static void Notify(const LoadCallback& callback, const char* what);
    static void Notify(const UnloadCallback& callback, const std::string& id);

private:
    engine::Ref<::BrisvaneTools::LevelManager::Level> m_level;
};

// For classes whose own member is named LevelData.
using LevelDataAsset = LevelData;

}  // namespace BrisvaneTools::LevelManager
