#pragma once
// Getting, adding and copying components.
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace BrisvaneTools::Core::Extensions::ComponentX {

template <class T>
T* GetOrAddComponent(engine::SceneObject& obj) {
    if (T* existing = obj.GetComponent<T>()) return existing;
    return obj.AddComponent<T>();
}

// Copies the registered writable properties, then the registered fields, that
// the component's own class declares (inherited ones stay), from other. Both
// must be of exactly the same class. A property that cannot be copied logs
// "GetCopyOf error" and the copy goes on. False when the classes differ.
bool CopyOwnFields(engine::Component& component, const engine::Component& other);

template <class T>
T* CopyFieldsOf(T& component, const T& other) {
    if (typeid(component) != typeid(other)) return nullptr;
    CopyOwnFields(component, other);
    return &component;
}

// A new T on obj with source's own fields.
template <class T>
T* CopyComponent(engine::SceneObject& obj, const T& source) {
    T* copy = obj.AddComponent<T>();
    return copy ? CopyFieldsOf(*copy, source) : nullptr;
}

}  // namespace BrisvaneTools::Core::Extensions::ComponentX
