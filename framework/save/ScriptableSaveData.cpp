/*
 * Lists the record's persisted fields and copies the authored saveConfig into the base class
 * before each save or load.
 */
#include "framework/save/ScriptableSaveData.h"

namespace BrisvaneTools::Core::Save {

void ScriptableSaveData::VisitFields(FieldVisitor& v) {
    v.Field("saveConfig", saveConfig, FieldFlags::NotLoaded);
    // The string is the JSON key: after a rename, values under the old key are ignored.
    v.Field("CurrentLevel", CurrentLevel);
    v.Field("Currency", Currency);
    v.Field("MergerSaveData", MergerSaveData);
    v.Field("mergerTutoIndex", mergerTutoIndex);
}

void ScriptableSaveData::OnBeforeSave() {
    SaveData::OnBeforeSave();
    SetSaveFileConfig(saveConfig);
}

void ScriptableSaveData::OnBeforeLoad() {
    SaveData::OnBeforeLoad();
    SetSaveFileConfig(saveConfig);
}

void ScriptableSaveData::ResetData() {
    SaveData::ResetData();
    CurrentLevel = 0;
}

}  // namespace BrisvaneTools::Core::Save
