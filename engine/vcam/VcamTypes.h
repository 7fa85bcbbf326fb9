#pragma once

namespace engine {

class TypeRegistry;

// Virtual cameras, the brain and BlendStyle for scene files and the console.
void RegisterVcamTypes(TypeRegistry& registry);

}  // namespace engine
