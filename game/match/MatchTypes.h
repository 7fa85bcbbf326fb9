#pragma once
namespace engine {
class TypeRegistry;
}

// The figures, the ball, the badge and the level root, for scene and template files.
void RegisterMatchTypes(engine::TypeRegistry& registry);
