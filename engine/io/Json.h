#pragma once
// JSON for data files and saves: objects keep their keys in declaration order,
// output is compact, and nothing here throws.
#include <cstddef>
#include <cstdint>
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

// Containers nest at most this deep in anything parsed here: deeper input is
// refused, since copying, printing and walking a value recurse once per level.
inline constexpr int kMaxJsonDepth = 256;

// Parsed value, or empty with a message in *error (when given) describing where
// the text went wrong. The text is one document: anything after it but
// whitespace (a NUL byte included) refuses it, as does nesting beyond kMaxJsonDepth.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// The same for one CBOR item taking all of bytes. Counts of items that the
// bytes cannot hold are refused before anything is made of them.
std::optional<Json> ParseCbor(std::string_view bytes, std::string* error = nullptr);
// True when value nests deeper than maxDepth (values built in code, not parsed).
// Walks without recursion.
bool JsonDeeperThan(const Json& value, int maxDepth = kMaxJsonDepth);

// A JSON integer as a 32-bit integer when it is in range (an unsigned value is
// compared as such, so a huge one never wraps into range); with integralFloats,
// a decimal without fraction (12.0) too. Empty otherwise.
std::optional<std::int32_t> Int32Of(const Json& value, bool integralFloats = false);
// The value's compact text, cut to maxChars (and "..." added), for log lines that
// quote data: the value may be as large as its file.
std::string DumpShort(const Json& value, std::size_t maxChars = 80);

// A JSON number as a float when it rounds to a finite one (the shortest text of
// the largest float reads back a hair above it as a double); empty otherwise.
std::optional<float> FloatOf(const Json& value);

// Reads a member of an object when it exists with a fitting type; otherwise
// leaves out unchanged and returns false. Numbers convert between integer and
// floating kinds; integers out of range do not fit.
bool TryGetJson(const Json& object, std::string_view key, bool& out);
bool TryGetJson(const Json& object, std::string_view key, int& out);
bool TryGetJson(const Json& object, std::string_view key, long long& out);
// A float member must lie within float range.
bool TryGetJson(const Json& object, std::string_view key, float& out);
bool TryGetJson(const Json& object, std::string_view key, double& out);
bool TryGetJson(const Json& object, std::string_view key, std::string& out);
// The member when present (any type), else nullptr.
const Json* FindJson(const Json& object, std::string_view key);

}  // namespace engine
