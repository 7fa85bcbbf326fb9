#pragma once
// Field and method access by name on a live object, through its registered class
// (the console's inspector and buttons, tools). Failures log one line.
#include <optional>
#include <span>
#include <string_view>

#include "engine/reflect/Value.h"

namespace engine {

std::optional<Value> GetField(const Object& o, std::string_view field);
bool SetField(Object& o, std::string_view field, const Value& value);
// Missing trailing arguments take their defaults; nullopt when the call cannot be made.
std::optional<Value> CallMethod(Object& o, std::string_view method, std::span<const Value> args = {});

}  // namespace engine
