#pragma once
// A class's full, namespace-qualified name in dotted form
// ("BrisvaneTools.Menus.MenuManager"), for objects named after their class.
// A class may state it itself with `static constexpr const char* FullTypeName`.
#include <string>
#include <typeinfo>

namespace BrisvaneTools::Core::DesignPatterns {

// The demangled C++ name with "::" turned into ".".
std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string FullTypeNameOf() {
    if constexpr (requires { T::FullTypeName; }) {
        return std::string(T::FullTypeName);
    } else {
        return DottedTypeName(typeid(T));
    }
}

}  // namespace BrisvaneTools::Core::DesignPatterns
