#pragma once
// A record's field list as JSON: written in declaration order by field name;
// read by overwriting only the fields whose keys are present.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "framework/save/Record.h"

namespace BrisvaneTools::Core::Save::RecordJson {

// What a read met: why it refused the object (empty when it read it), and the
// number fields that held null, which keep their value.
struct ReadIssues {
    std::string refused;  // e.g. "field 'Currency': 4294967296 is out of range for a 32-bit integer"
    std::vector<std::string> nullNumbers;
};

// A number field holding NaN or infinity is written as 0, with one warning
// naming the field: JSON has no such numbers, and null would not read back.
engine::Json ToJson(const Record& record);
// One line without whitespace between tokens.
std::string ToJsonText(const Record& record);

// Checks every present key against its field first and only then assigns, so a
// wrongly shaped object changes nothing and returns false. Refused: a value of
// the wrong kind, an integer or float beyond its field's range, an enumeration
// value that is no member (masks take any bits), nesting beyond
// engine::kMaxJsonDepth. null for a number keeps the field as it is. Unknown
// keys are ignored; NotLoaded fields are never read.
bool Overwrite(Record& record, const engine::Json& object, ReadIssues* issues = nullptr);
bool OverwriteFromText(Record& record, std::string_view text, ReadIssues* issues = nullptr);

}  // namespace BrisvaneTools::Core::Save::RecordJson
