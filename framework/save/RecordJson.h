#pragma once
// A record's field list as JSON: written in declaration order by field name;
// read by overwriting only the fields whose keys are present.
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "framework/save/Record.h"

namespace BrisvaneTools::Core::Save::RecordJson {

engine::Json ToJson(const Record& record);
// One line without whitespace between tokens.
std::string ToJsonText(const Record& record);

// Checks every present key against its field's type first and only then
// assigns, so a wrongly shaped object changes nothing and returns false.
// Unknown keys are ignored; NotLoaded fields are never read.
bool Overwrite(Record& record, const engine::Json& object);
bool OverwriteFromText(Record& record, std::string_view text);

}  // namespace BrisvaneTools::Core::Save::RecordJson
