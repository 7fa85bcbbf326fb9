/*
 * The three accessors take the same path: ClassOf finds the registered class, the member is looked
 * up by name, and Instance turns the object into the address the member works on. A failed lookup
 * logs and gives nullopt or false.
 */
#include "engine/reflect/ObjectAccess.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

const TypeInfo* ClassOf(const Object& o, std::string_view member) {
    const TypeInfo* t = TypeRegistry::Global().TypeOf(o);
    if (!t) LogError("'{}' of {}: its class is not registered", member, o.GetName());
    return t;
}

}  // namespace

std::optional<Value> GetField(const Object& o, std::string_view field) {
    const TypeInfo* t = ClassOf(o, field);
    if (!t) return std::nullopt;
    const FieldInfo* f = t->FindField(field);
    if (!f) {
        LogError("{} has no field '{}'", t->Name(), field);
        return std::nullopt;
    }
    // The const_cast only serves Instance, which is handed a mutable pointer; the field is just
    // read.
    return f->Get(t->Instance(const_cast<Object*>(&o)));
}

bool SetField(Object& o, std::string_view field, const Value& value) {
    const TypeInfo* t = ClassOf(o, field);
    if (!t) return false;
    const FieldInfo* f = t->FindField(field);
    if (!f) {
        LogError("{} has no field '{}'", t->Name(), field);
        return false;
    }
    // Set decides whether the value fits, so the kinds are named only after it has refused.
    if (!f->Set(t->Instance(&o), value)) {
        LogError("{}.{}: a {} does not fit a {}", t->Name(), field, ValueTypeName(value.Type()),
                 FieldKindName(f->type->kind));
        return false;
    }
    return true;
}

std::optional<Value> CallMethod(Object& o, std::string_view method, std::span<const Value> args) {
    const TypeInfo* t = ClassOf(o, method);
    if (!t) return std::nullopt;
    const MethodInfo* m = t->FindMethod(method);
    if (!m) {
        LogError("{} has no method '{}'", t->Name(), method);
        return std::nullopt;
    }
    // Arguments are not checked here; the result of Invoke is returned as it is.
    return m->Invoke(t->Instance(&o), args);
}

}  // namespace engine
