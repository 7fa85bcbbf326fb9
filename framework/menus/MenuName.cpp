/*
 * Turns a C++ class into a menu's registry name, preferring the name the type registry holds over
 * the demangled one.
 */
#include "framework/menus/MenuName.h"

#include <typeindex>

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/singletons/TypeName.h"

namespace BrisvaneTools::Menus {

std::string MenuNameFromFullName(std::string_view fullName) {
    // A name without a dot is kept whole; "BrisvaneTools.Menus.Menu" gives "Menu".
    const auto dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

std::string MenuNameOf(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(std::type_index(type)))
        return MenuNameFromFullName(info->Name());
    return MenuNameFromFullName(Core::DesignPatterns::DottedTypeName(type));
}

}  // namespace BrisvaneTools::Menus
