#pragma once
// Markers for editor and build tooling. They carry no run-time behaviour; as
// plain structs they can sit in a reflected field's or class's attribute list.
#include <string>

namespace BrisvaneTools::Core::Extensions {

// A build symbol the tooling defines for the marked class.
struct ScriptingSymbolAttribute {
    std::string symbol;
};
// Marks the tooling's entry points that set up the build settings (from the asset or from JSON).
struct SetupBuildSettingAttribute {};
struct SetupBuildSettingJSONAttribute {};
// The build settings as the build tooling exchanges them.
struct BuildSettingJSON {
    std::string Platform;
    std::string BuildType;
    std::string VersionNumber;
    std::string BuildNumber;
};
// Inspector hints: a string field chosen among the tags / an int field among the layers,
// or a field shown only in the debug inspector.
struct TagDropdownAttribute {};
struct LayerDropdownAttribute {};
struct HideInNormalInspectorAttribute {};

}  // namespace BrisvaneTools::Core::Extensions
