#include "framework/core/eventbus/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrisvaneTools::Core::DesignPatterns {

std::string TypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
  // Dotted, as the framework writes class names elsewhere.
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
    name.replace(at, 2, ".");
  return name;
}

std::string TypeName(const std::type_info& type) { return TypeName(type.name()); }

}  // namespace BrisvaneTools::Core::DesignPatterns
