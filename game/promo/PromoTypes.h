#pragma once
// The promotional overlay's types (the hand and its variants).
namespace engine {
class TypeRegistry;
}

void RegisterPromoTypes(engine::TypeRegistry& registry);
