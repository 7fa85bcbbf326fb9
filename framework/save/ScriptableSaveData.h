#pragma once
// The game's save record: level counter, coins, board save string and the
// merge tutorial's next step.
#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "framework/save/FileConfiguration.h"
#include "framework/save/SaveData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneTools::Core::Save {

// Also a configuration asset, so its initial values (starting coins, where the
// file lives) are authored data; the game works on a private copy of it.
class ScriptableSaveData : public SaveData<ScriptableSaveData>, public engine::Asset {
public:
    std::int32_t CurrentLevel = 0;
    std::int32_t Currency = 0;
    std::string MergerSaveData;
    std::int32_t mergerTutoIndex = 0;

    // Written with every save but never read back: the file's content must not
    // decide where later saves go.
    void VisitFields(FieldVisitor& v) override;

    void OnBeforeSave() override;
    void OnBeforeLoad() override;
    // Only the level counter goes back to 0; the other fields keep their values.
    void ResetData() override;

    void SaveInEditor() { Save(); }
    void LoadInEditor() { Load(); }
    void DeleteFileInEditor() { DeleteFile(); }

    const FileConfiguration& GetSaveConfig() const { return saveConfig; }
    void SetSaveConfig(const FileConfiguration& config) { saveConfig = config; }

protected:
    FileConfiguration saveConfig;

private:
    friend void DescribeScriptableSaveData(engine::TypeBuilder<ScriptableSaveData>& t);
};

}  // namespace BrisvaneTools::Core::Save
