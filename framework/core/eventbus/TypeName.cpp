#include "framework/core/eventbus/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrisvaneTools::Core::DesignPatterns {

std::string TypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string TypeName(const std::type_info& type) { return TypeName(type.name()); }

}  // namespace BrisvaneTools::Core::DesignPatterns
