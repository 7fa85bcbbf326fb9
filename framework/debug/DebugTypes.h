#pragma once
// The debug console's start-up calls: its types (the settings asset, the log viewer, the
// demo components) and the step that reads the mail account's deployment file.
namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Pyxal {

void RegisterDebugTypes(engine::TypeRegistry& registry);
void RegisterDebugStartup();

}  // namespace BrisvaneTools::Pyxal
