/*
 * Copies the state that a component's own class declares onto another instance, driven by the type
 * registry instead of handwritten code per class. Properties go through their getter and setter,
 * plain fields are copied at their addresses.
 */
#include "framework/core/extensions/ComponentX.h"

#include "engine/log/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneTools::Core::Extensions::ComponentX {

bool CopyOwnFields(engine::Component& component, const engine::Component& other) {
    // typeid on a reference gives the runtime class, so two different subclasses seen through the
    // same base are refused.
    if (typeid(component) != typeid(other)) return false;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    const engine::TypeInfo* type = registry.TypeOf(component);
    // Field accessors take the instance as its Object base.
    void* dst = static_cast<engine::Object*>(&component);
    const void* src = static_cast<const engine::Object*>(&other);
    // The registry entry must describe exactly this class, or its accessors would not fit the
    // instance. True is still returned, since it only reports that the classes match.
    if (!type || type->CppType() != typeid(component)) {
        engine::LogError("GetCopyOf error");
        return true;
    }
    for (const engine::FieldInfo& f : type->OwnFields()) {
        if (!f.IsProperty() || !f.setter) continue;
        if (!f.getter || !f.Set(dst, f.Get(src))) engine::LogError("GetCopyOf error");
    }
    // Fields come second, so they overwrite whatever the setters above changed in them.
    for (const engine::FieldInfo& f : type->OwnFields()) {
        if (f.IsProperty()) continue;
        engine::CopyValue(*f.type, f.Address(src), f.Address(dst), nullptr, registry);
    }
    return true;
}

}  // namespace BrisvaneTools::Core::Extensions::ComponentX
