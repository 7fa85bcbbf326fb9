#pragma once
// A menu's registry name: its class's full, dotted type name cut after the last ".".
// The full name is the one the type registry knows the class by (what templates name),
// else the demangled C++ name.
#include <string>
#include <string_view>
#include <typeinfo>

namespace BrisvaneTools::Menus {

std::string MenuNameFromFullName(std::string_view fullName);
std::string MenuNameOf(const std::type_info& type);

template <class T>
std::string MenuNameOf() {
    return MenuNameOf(typeid(T));
}

}  // namespace BrisvaneTools::Menus
