#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Menus {

// The menu framework's components, assets, records and enumerations for data files.
void RegisterMenusTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneTools::Menus
