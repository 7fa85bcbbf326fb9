#pragma once
namespace engine {
class TypeRegistry;
}

// The board controller, the slots and the drag handle, for scene and template files.
void RegisterBoardTypes(engine::TypeRegistry& registry);
