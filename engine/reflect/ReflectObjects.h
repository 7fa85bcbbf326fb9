#pragma once
// The bridge from the registry's factories to the object model.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

template <class T>
Component* AddComponentOf(SceneObject& o) {
    return o.template AddComponent<T>();
}

}  // namespace engine::detail
