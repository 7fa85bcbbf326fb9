#pragma once
// A self-test any module can run over its registered classes: every serialized field
// gets a value unlike its default, then the instance is saved, loaded into a fresh
// instance and saved again, and copied into another fresh instance. A field whose
// value does not take, does not survive the file, or is not copied is reported.
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

// One line per problem; empty when the class is sound or cannot be built on its own
// (abstract classes, transforms). Components need a running Runtime.
std::vector<std::string> CheckFieldRoundTrip(const TypeInfo& type,
                                             const TypeRegistry& registry = TypeRegistry::Global());

}  // namespace engine
