#pragma once
// Readable, namespace-qualified class names for log lines ("Game.CoinsChanged").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace BrisvaneTools::Core::DesignPatterns {

std::string TypeName(const char* mangled);
std::string TypeName(const std::type_info& type);
inline std::string TypeName(std::type_index type) {
    return TypeName(type.name());
}

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace BrisvaneTools::Core::DesignPatterns
