#pragma once
namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Core::Save {

// FileConfiguration and ScriptableSaveData, so the record's asset can be authored.
void RegisterSaveTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneTools::Core::Save
