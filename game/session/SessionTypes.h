#pragma once
namespace engine {
class TypeRegistry;
}

// The session controller, for scene files and the debug console.
void RegisterSessionTypes(engine::TypeRegistry& registry);
