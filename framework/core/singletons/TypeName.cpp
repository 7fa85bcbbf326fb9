/*
 * Demangles a runtime type's name through the C++ ABI, then copies it with a dot for each "::".
 */
#include "framework/core/singletons/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrisvaneTools::Core::DesignPatterns {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the mangled name is used instead.
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            // Skips the pair's second colon: a::b gives a.b, not a.:b.
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace BrisvaneTools::Core::DesignPatterns
