/*
 * Describes the save configuration and the save record to the engine's type registry, so both can
 * be authored as asset data. RegisterSaveTypes is the entry point and hands one describing
 * function per class to the registry. These descriptions are separate from the record's
 * VisitFields, so a new record field has to be added in both places.
 */
#include "framework/save/SaveTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/save/FileConfiguration.h"
#include "framework/save/ScriptableSaveData.h"

namespace BrisvaneTools::Core::Save {
namespace {

void DescribeFileConfiguration(engine::TypeBuilder<FileConfiguration>& t) {
    t.Name("BrisvaneTools.Core.Save.FileConfiguration")
        .Field("directoryMode", &FileConfiguration::directoryMode)
        .Field("directory", &FileConfiguration::directory)
        .Field("fileName", &FileConfiguration::fileName)
        .Field("fileExtension", &FileConfiguration::fileExtension);
}

}  // namespace

// Kept out of the unnamed namespace because the record's header befriends this exact function; a
// file-local one would be a different function and could not name the protected saveConfig.
void DescribeScriptableSaveData(engine::TypeBuilder<ScriptableSaveData>& t) {
    t.Name("BrisvaneTools.Core.Save.ScriptableSaveData")
        .Base<engine::Asset>()
        .Field("saveConfig", &ScriptableSaveData::saveConfig, {.isPublic = false})
        .Field("CurrentLevel", &ScriptableSaveData::CurrentLevel)
        .Field("Currency", &ScriptableSaveData::Currency)
        .Field("MergerSaveData", &ScriptableSaveData::MergerSaveData)
        .Field("mergerTutoIndex", &ScriptableSaveData::mergerTutoIndex)
        .Method("SaveInEditor", &ScriptableSaveData::SaveInEditor)
        .Method("LoadInEditor", &ScriptableSaveData::LoadInEditor)
        .Method("DeleteFileInEditor", &ScriptableSaveData::DeleteFileInEditor);
}

void RegisterSaveTypes(engine::TypeRegistry& registry) {
    registry.Enum<FileConfiguration::DirectoryMode>(
        "BrisvaneTools.Core.Save.FileConfiguration.DirectoryMode",
        {{"RelativeToPersistentDataPath", FileConfiguration::DirectoryMode::RelativeToPersistentDataPath},
         {"FullPath", FileConfiguration::DirectoryMode::FullPath}});
    registry.Register<FileConfiguration>(DescribeFileConfiguration);
    registry.Register<ScriptableSaveData>(DescribeScriptableSaveData);
}

}  // namespace BrisvaneTools::Core::Save
