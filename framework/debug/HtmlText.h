#pragma once
// Plain text placed into an HTML document: markup characters become entities, so a log
// message holding tags or entities cannot change the report around it.
#include <string>
#include <string_view>

namespace BrisvaneTools::Pyxal {

std::string HtmlEscape(std::string_view text);

}  // namespace BrisvaneTools::Pyxal
