/*
 * Loads and unloads levels through private copies of their descriptors, kept in m_loadedLevels in
 * load order. Both LoadLevel forms pack their arguments into a request, which UnloadActiveThen
 * passes to AddLevel, at once or after the active level has been unloaded. Unloading by
 * descriptor, by index or of everything goes through UnloadById, which matches on the identifier
 * and drops the copy once its unload reports back. Completion may come later, so the callbacks
 * hold Refs and check them before use.
 */
#include "framework/levels/LevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneTools::LevelManager {

namespace {

// "name (registered type)", the text form of a descriptor in log lines.
std::string TextOf(const LevelData& data) {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().TypeOf(data);
    return data.GetName() + " (" + (type ? type->Name() : std::string("LevelData")) + ")";
}

}  // namespace

Level* LevelManager::ActiveLevel() const {
    LevelData* data = ActiveLevelData();
    return data ? data->Level() : nullptr;
}

engine::Transform* LevelManager::PrefabsParent() const {
    // With the custom flag set but no parent assigned the result is nullptr, not the manager's own
    // transform.
    return m_useCustomPrefabsParent ? m_prefabsParent.Get() : GetTransform();
}

LevelData* LevelManager::GetLoadedLevelDataAt(int index) const {
    // Positions count loaded levels, not places in the sequence. A valid position can still give
    // nullptr when its copy is already gone.
    if (index < 0 || index >= LoadedLevelDataCount()) {
        engine::LogError("[LevelManager] No loaded level at position {} ({} loaded)", index,
                         LoadedLevelDataCount());
        return nullptr;
    }
    return m_loadedLevels[static_cast<std::size_t>(index)].Get();
}

void LevelManager::LoadLevel(int index, LoadCallback onStartLoad, ProgressCallback onProgressLoad,
                             LoadCallback onFinishLoad, bool autoUnload, bool autoActive,
                             LoadCallback onFailLoad) {
    sLoadingLevelInfos request{index,
                               autoActive,
                               std::move(onStartLoad),
                               std::move(onProgressLoad),
                               std::move(onFinishLoad),
                               std::move(onFailLoad)};
    UnloadActiveThen(autoUnload, " automatically unloaded", std::move(request), nullptr);
}

void LevelManager::LoadLevel(const LevelData& levelData, LoadCallback onStartLoad,
                             ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoUnload,
                             bool autoActive, LoadCallback onFailLoad) {
    // The index is only a placeholder here, because AddLevel takes the given descriptor before it
    // looks at the sequence.
    sLoadingLevelInfos request{-1,
                               autoActive,
                               std::move(onStartLoad),
                               std::move(onProgressLoad),
                               std::move(onFinishLoad),
                               std::move(onFailLoad)};
    UnloadActiveThen(autoUnload, " was automatically unloaded", std::move(request), &levelData);
}

// Carries the request across an optional unload of the active level. The suffix is kept as a bare
// pointer until the unload ends, so pass a string literal.
void LevelManager::UnloadActiveThen(bool autoUnload, const char* logSuffix, sLoadingLevelInfos request,
                                    const LevelData* levelData) {
    LevelData* active = ActiveLevelData();
    if (active && autoUnload) {
        const engine::Ref<LevelManager> self(*this);
        const engine::Ref<LevelData> given(const_cast<LevelData*>(levelData));
        const bool started = UnloadById(
            active->Id(),
            [self, given, logSuffix, request, hadData = levelData != nullptr](const std::string& id) {
                engine::Log("[LevelManager] " + id + logSuffix);
                LevelManager* manager = self.Get();
                if (!manager) return Fail(request);
                // A descriptor that was given but has since vanished must fail here; passed on as
                // nullptr, it would make AddLevel look up index -1 in the sequence.
                if (hadData && !given) return Fail(request);
                manager->AddLevel(request, given.Get());
            },
            false);
        // The active copy may already have left the list (unloaded, its destruction pending).
        if (started) return;
    }
    AddLevel(std::move(request), levelData);
}

void LevelManager::AddLevel(sLoadingLevelInfos request, const LevelData* levelData) {
    // Runs before the checks, so a caller can get the start callback and then the failure callback
    // for the same request.
    LevelData::Notify(request._onStartLoad, "level start callback");
    LevelSequenceAsset* sequence = LevelSequence();
    if (!levelData && !sequence) {
        engine::LogError("[LevelManager] No level sequence: level {} cannot be loaded", request._index);
        return Fail(request);
    }
    const LevelData* source = levelData ? levelData : sequence->GetLevel(request._index);
    if (!source) {
        engine::LogError("[LevelManager] The level sequence has no level for index {}", request._index);
        return Fail(request);
    }
    LevelData* copy = engine::Assets::Clone(*source);
    if (!copy) return Fail(request);
    // Id() falls back on the name, so a suffix left here would stop UnloadById from matching the
    // copy with its original.
    copy->SetName(RemoveCloneSuffix(copy->GetName()));
    // Listed before Load runs, so a finish callback that fires during the load already finds the
    // level among the loaded ones.
    m_loadedLevels.emplace_back(*copy);
    copy->Load(std::move(request._onProgressLoad), std::move(request._onFinishLoad), request._autoActive,
               std::move(request._onFailLoad));
}

void LevelManager::Fail(const sLoadingLevelInfos& request) {
    LevelData::Notify(request._onFailLoad, "level load failure callback");
}

// Returns whether a matching copy was found, not whether its unload has finished. If the same
// level is loaded twice, both copies share an identifier and one call takes out the earlier one.
bool LevelManager::UnloadById(const std::string& id, UnloadCallback onFinishUnload, bool logPosition) {
    auto it = std::find_if(m_loadedLevels.begin(), m_loadedLevels.end(),
                           [&](const engine::Ref<LevelData>& entry) { return entry && entry->Id() == id; });
    if (it == m_loadedLevels.end()) return false;
    // Held by value, because the list may change before the unload reports back and leave the
    // iterator invalid.
    const engine::Ref<LevelData> entry = *it;
    const auto position = it - m_loadedLevels.begin();
    const engine::Ref<LevelManager> self(*this);
    entry->Unload([self, entry, position, logPosition,
                   onFinishUnload = std::move(onFinishUnload)](const std::string& unloadedId) {
        if (LevelData* copy = entry.Get()) {
            if (logPosition)
                engine::Log("m_loadedLevels[" + std::to_string(position) + "] = " + TextOf(*copy));
            // Removed by value, since the position noted earlier may have shifted by now. This
            // comes before the caller's callback, so that callback sees a list without this copy.
            if (LevelManager* manager = self.Get()) std::erase(manager->m_loadedLevels, entry);
            engine::Destroy(*copy);
        }
        LevelData::Notify(onFinishUnload, unloadedId);
    });
    return true;
}

void LevelManager::Unload(const LevelData& levelData, UnloadCallback onFinishUnload) {
    // Only the identifier is used, so the original descriptor works as well as the loaded copy.
    // When nothing matches, the callback does not run.
    UnloadById(levelData.Id(), std::move(onFinishUnload), false);
}

void LevelManager::Unload(int index, UnloadCallback onFinishUnload) {
    // The index is a place in the level sequence, not a position among the loaded levels.
    LevelSequenceAsset* sequence = LevelSequence();
    const LevelData* level = sequence ? sequence->GetLevel(index) : nullptr;
    if (!level) {
        engine::LogError("[LevelManager] No level for index {} to unload", index);
        return;
    }
    UnloadById(level->Id(), std::move(onFinishUnload), true);
}

void LevelManager::UnloadAllLevels(UnloadCallback onFinishUnload) {
    // Entries whose copy is gone must go first, because the front entry is dereferenced below.
    std::erase_if(m_loadedLevels, [](const engine::Ref<LevelData>& entry) { return !entry; });
    if (m_loadedLevels.empty()) {
        LevelData::Notify(onFinishUnload, std::string());
        return;
    }
    const engine::Ref<LevelManager> self(*this);
    // Levels go one at a time, each finished unload starting the next. With A and B loaded, A's
    // callback finds B still listed and calls this method again; B's finds the list empty and
    // reports "B". The caller is thus notified once, with the last identifier, or with an empty
    // one if nothing was loaded.
    UnloadById(
        m_loadedLevels.front()->Id(),
        [self, onFinishUnload](const std::string& id) {
            LevelManager* manager = self.Get();
            if (manager && !manager->m_loadedLevels.empty()) {
                manager->UnloadAllLevels(onFinishUnload);
            } else {
                LevelData::Notify(onFinishUnload, id);
            }
        },
        false);
}

void LevelManager::SLoadLevel(int index, LoadCallback onStartLoad, ProgressCallback onProgressLoad,
                              LoadCallback onFinishLoad, bool autoUnload, bool autoActive,
                              LoadCallback onFailLoad) {
    if (LevelManager* manager = Instance()) {
        manager->LoadLevel(index, std::move(onStartLoad), std::move(onProgressLoad), std::move(onFinishLoad),
                           autoUnload, autoActive, std::move(onFailLoad));
        return;
    }
    engine::LogError("[LevelManager] No level manager in the loaded scenes: level {} cannot be loaded",
                     index);
    // Without a manager only the failure callback runs; the start callback does not.
    LevelData::Notify(onFailLoad, "level load failure callback");
}

void LevelManager::SLoadLevel(const LevelData& levelData, LoadCallback onStartLoad,
                              ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoUnload,
                              LoadCallback onFailLoad) {
    if (LevelManager* manager = Instance()) {
        // This form has no autoActive parameter and passes true.
        manager->LoadLevel(levelData, std::move(onStartLoad), std::move(onProgressLoad),
                           std::move(onFinishLoad), autoUnload, true, std::move(onFailLoad));
        return;
    }
    engine::LogError("[LevelManager] No level manager in the loaded scenes: {} cannot be loaded",
                     levelData.Id());
    LevelData::Notify(onFailLoad, "level load failure callback");
}

void LevelManager::SUnload(const LevelData& levelData, UnloadCallback onFinishUnload) {
    // Without a manager this does nothing, and the callback does not run.
    if (LevelManager* manager = Instance()) manager->Unload(levelData, std::move(onFinishUnload));
}

void LevelManager::SUnload(int index, UnloadCallback onFinishUnload) {
    if (LevelManager* manager = Instance()) manager->Unload(index, std::move(onFinishUnload));
}

void LevelManager::OnDestroy() {
    // The copies are the manager's own.
    for (const engine::Ref<LevelData>& entry : m_loadedLevels)
        if (LevelData* copy = entry.Get()) engine::Destroy(*copy);
    // No Unload is called here; only the descriptor copies are destroyed, and the list is emptied
    // before the base class finishes.
    m_loadedLevels.clear();
    Singleton::OnDestroy();
}

}  // namespace BrisvaneTools::LevelManager
