/*
 * Forwards typed save, load and delete calls to SerializationManager, which does the file work
 * without a template on the record class. SaveData calls in here with itself as the record.
 */
#pragma once
// Static entry points tying records of class T to their files.
#include <memory>
#include <string>

#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "framework/save/SerializationManager.h"

namespace BrisvaneTools::Core::Save {

// Only declared, because SaveData.h includes this header and an include back would be circular.
template <class T>
class SaveData;

template <class T>
class SaveManager {
public:
    using ExistingFileResolveMode = SerializationManager::ExistingFileResolveMode;

    static bool Save(const SaveData<T>& data, const std::string& filePath,
                     ExistingFileResolveMode fileResolveMode) {
        return SerializationManager::SaveToJson(data, filePath, fileResolveMode);
    }
    static std::unique_ptr<T> Load(const std::string& filePath) {
        return SerializationManager::LoadFromJson<T>(filePath);
    }
    static bool LoadTo(SaveData<T>& data, const std::string& filePath) {
        return SerializationManager::OverwriteFromJson(data, filePath);
    }
    static void DeleteSaveFile(const std::string& filePath) {
        // An empty path or a missing file counts as already deleted, so neither logs an error.
        if (filePath.empty() || !engine::Paths::Exists(filePath)) return;
        if (!engine::Paths::Delete(filePath))
            engine::LogError("[Save] Error deleting the file at {}", filePath);
    }
};

}  // namespace BrisvaneTools::Core::Save
