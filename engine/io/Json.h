#pragma once
// JSON for data files and saves: objects keep their keys in declaration order,
// output is compact, and nothing here throws.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Compact text without spaces ({"a":1,"b":[1,2]}); invalid UTF-8 in strings
// is replaced rather than thrown on.
std::string DumpCompact(const Json& value);
// Indented text for files people read.
std::string DumpPretty(const Json& value, int indent = 2);

// Parsed value, or empty with a message in *error (when given) describing where
// the text went wrong.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Reads a member of an object when it exists with a fitting type; otherwise
// leaves out unchanged and returns false. Numbers convert between integer and
// floating kinds; integers out of range do not fit.
bool TryGetJson(const Json& object, std::string_view key, bool& out);
bool TryGetJson(const Json& object, std::string_view key, int& out);
bool TryGetJson(const Json& object, std::string_view key, long long& out);
bool TryGetJson(const Json& object, std::string_view key, float& out);
bool TryGetJson(const Json& object, std::string_view key, double& out);
bool TryGetJson(const Json& object, std::string_view key, std::string& out);
// The member when present (any type), else nullptr.
const Json* FindJson(const Json& object, std::string_view key);

}  // namespace engine
