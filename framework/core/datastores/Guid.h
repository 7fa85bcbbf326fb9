#pragma once

#include <string>

namespace BrisvaneTools::Core::DesignPatterns {

// A new random identifier: 36 characters, lowercase hexadecimal in 8-4-4-4-12 groups
// (version 4, RFC 4122 variant), e.g. "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
std::string NewGuid();

}  // namespace BrisvaneTools::Core::DesignPatterns
