#pragma once
namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Core::Extensions {

// BuildSetting and its enumerations, Device and AppVersion.
void RegisterExtensionsTypes(engine::TypeRegistry& registry);
// Start-up steps: the build settings asset singleton and the device and version
// helpers (each created before the first scene loads).
void RegisterExtensionsStartup();

}  // namespace BrisvaneTools::Core::Extensions
