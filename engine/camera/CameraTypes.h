#pragma once

namespace engine {

class TypeRegistry;

// Camera for scene files and the console.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
