#pragma once

namespace engine {

class TypeRegistry;

// Object, SceneObject, Component, Transform, RectTransform and Behaviour.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace engine
