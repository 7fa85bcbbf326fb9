#pragma once
// Base of a persisted record: T is the concrete record class itself. The record
// saves itself as one JSON file and loads by overwriting its own fields.
#include <memory>
#include <string>

#include "framework/save/FileConfiguration.h"
#include "framework/save/Record.h"
#include "framework/save/SaveManager.h"

namespace BrisvaneTools::Core::Save {

template <class T>
class SaveData : public Record {
public:
    static constexpr const char* defaultSaveExtension = "save";
    static constexpr const char* defaultSaveSubFolder = "";

    ~SaveData() override = default;

    // A new T whose file is saveName.save in the persistent data folder.
    static std::unique_ptr<T> Create(const std::string& saveName) {
        auto data = std::make_unique<T>();
        data->SetSaveFileConfig(
            FileConfiguration(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath,
                              defaultSaveSubFolder, saveName, defaultSaveExtension));
        return data;
    }

    const FileConfiguration& saveFileConfig() const { return m_saveFileConfig; }
    void SetSaveFileConfig(const FileConfiguration& config) { m_saveFileConfig = config; }

    void Save() {
        OnBeforeSave();
        // An unsafe configuration has been logged by GetFilePath; nothing is written.
        if (const std::string path = m_saveFileConfig.GetFilePath(); !path.empty()) {
            SaveManager<T>::Save(*this, path, SerializationManager::ExistingFileResolveMode::Replace);
        }
        OnAfterSave();
    }

    bool Load() {
        OnBeforeLoad();
        const std::string path = m_saveFileConfig.GetFilePath();
        const bool ok = !path.empty() && SaveManager<T>::LoadTo(*this, path);
        // The reset record is saved over the file sooner or later; what the file
        // still holds is kept aside for recovery by hand.
        if (!ok) SerializationManager::SetAsideUnreadable(path);
        if (!ok) ResetData();
        OnAfterLoad();
        return ok;
    }

    void DeleteFile() {
        if (const std::string path = m_saveFileConfig.GetFilePath(); !path.empty()) {
            SaveManager<T>::DeleteSaveFile(path);
        }
    }

    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

protected:
    SaveData() = default;

private:
    FileConfiguration m_saveFileConfig;
};

}  // namespace BrisvaneTools::Core::Save
