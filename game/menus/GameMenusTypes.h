#pragma once
namespace engine {
class TypeRegistry;
}

// The game's menus and the flying coin, for template files.
void RegisterGameMenusTypes(engine::TypeRegistry& registry);
