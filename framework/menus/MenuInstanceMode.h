#pragma once
#include <cstdint>

namespace BrisvaneTools::Menus {

// When the framework creates and destroys a menu (MenuManager::EMenuInstanceMode).
enum class EMenuInstanceMode : std::int32_t { Persistent = 0, Transient = 1, Managed = 2 };

}  // namespace BrisvaneTools::Menus
