#include "framework/core/eventbus/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace BrisvaneTools::Core::DesignPatterns {

std::string TypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string_view source = status == 0 && demangled ? demangled.get() : mangled;
    // Dotted, as the framework writes class names elsewhere. Built by appending: GCC 12 warns
    // falsely (-Wrestrict) about in-place replace in optimised builds.
    std::string name;
    name.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == ':' && i + 1 < source.size() && source[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += source[i];
        }
    }
    return name;
}

std::string TypeName(const std::type_info& type) {
    return TypeName(type.name());
}

}  // namespace BrisvaneTools::Core::DesignPatterns
