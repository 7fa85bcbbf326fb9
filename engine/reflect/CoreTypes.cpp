/*
 * Tells the type registry the names, bases, properties and methods under which the core scene
 * classes can be reached. RegisterCoreTypes() passes the same name, Describe, for each class, and
 * the builder's type selects the matching overload. A new core type therefore needs both an
 * overload and a Register call.
 */
#include "engine/reflect/CoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

void Describe(TypeBuilder<Object>& t) {
    t.Name("Object");
}

// Persistent event calls find their method by this string, and the field check uses "SetActive" as
// its sample call, so renaming it breaks both.
void Describe(TypeBuilder<SceneObject>& t) {
    t.Name("SceneObject")
        .Base<Object>()
        .Method("SetActive", &SceneObject::SetActive, {.params = {{"value"}}});
}

void Describe(TypeBuilder<Component>& t) {
    t.Name("Component").Base<Object>();
}

// Properties are getter and setter pairs, so setting one by name runs the class's own setter.
void Describe(TypeBuilder<Transform>& t) {
    t.Name("Transform")
        .Base<Component>()
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale);
}

void Describe(TypeBuilder<RectTransform>& t) {
    t.Name("RectTransform")
        .Base<Transform>()
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta);
}

void Describe(TypeBuilder<Behaviour>& t) {
    t.Name("Behaviour").Base<Component>().Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled);
}

}  // namespace

void RegisterCoreTypes(TypeRegistry& registry) {
    // Each base is registered ahead of the types that name it.
    registry.Register<Object>(Describe);
    registry.Register<SceneObject>(Describe);
    registry.Register<Component>(Describe);
    registry.Register<Transform>(Describe);
    registry.Register<RectTransform>(Describe);
    registry.Register<Behaviour>(Describe);
}

}  // namespace engine
