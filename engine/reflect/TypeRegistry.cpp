/*
 * Stores descriptions of classes and enumerations and answers lookups by name, C++ type or an
 * object's dynamic type. Register in the header calls Insert to claim the type, lets the builder
 * fill the entry, then calls AddName, since the name is not known earlier. Lookups hand out
 * pointers owned by the registry; nullptr means unregistered.
 */
#include "engine/reflect/TypeRegistry.h"

#include <typeinfo>

#include "engine/log/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// For a type already present, sets existed and returns its entry untouched, which lets Register
// stop before describing it again.
TypeInfo* TypeRegistry::Insert(std::type_index type, bool& existed) {
    if (auto it = m_byType.find(type); it != m_byType.end()) {
        existed = true;
        return it->second;
    }
    existed = false;
    auto info = std::make_unique<TypeInfo>();
    info->m_registry = this;
    // The entry lives on the heap, so this pointer stays valid when m_types grows.
    TypeInfo* raw = info.get();
    m_types.push_back(std::move(info));
    m_order.push_back(raw);
    m_byType[type] = raw;
    return raw;
}

void TypeRegistry::AddName(TypeInfo& info) {
    // emplace leaves a taken name as it is; the later class can still be found by its C++ type.
    auto [it, inserted] = m_byName.emplace(info.Name(), &info);
    if (!inserted)
        LogError("Two classes are registered as '{}' ({} and {}); lookups by name find the first",
                 info.Name(), it->second->CppType().name(), info.CppType().name());
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& o) const {
    // typeid gives the exact dynamic class: an unregistered subclass yields nullptr even if its
    // base is registered, and IsA is then false.
    return Find(typeid(o));
}

bool TypeRegistry::IsA(const Object& o, std::string_view typeName) const {
    const TypeInfo* t = TypeOf(o);
    const TypeInfo* other = Find(typeName);
    return t && other && t->IsA(*other);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = m_enumByType.find(type);
    return it == m_enumByType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    auto it = m_enumByName.find(std::string(name));
    return it == m_enumByName.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Validate() const {
    std::vector<std::string> problems;
    // Takes itself as a parameter so it can recurse: a list of lists is unwrapped down to its
    // element, and a problem there is reported under the field's own name.
    auto checkType = [&](const TypeInfo& owner, const std::string& where, const FieldType* t,
                         auto& self) -> void {
        if (!t) return;
        if (t->kind == FieldKind::List) return self(owner, where, t->element, self);
        if (t->kind == FieldKind::Record && !Find(t->cppType))
            problems.push_back(owner.Name() + "." + where + ": record type " + t->cppType.name() +
                               " is not registered");
        if (t->kind == FieldKind::Enum && !FindEnum(t->cppType))
            problems.push_back(owner.Name() + "." + where + ": enumeration " + t->cppType.name() +
                               " is not registered");
    };
    for (const TypeInfo* t : m_order) {
        // typeid(void) marks a class without a base. Bases are looked up now, so one that
        // registers after this call is still reported.
        if (t->m_baseType != typeid(void) && !Find(t->m_baseType))
            problems.push_back(t->Name() + ": base class " + t->m_baseType.name() + " is not registered");
        for (const auto& f : t->OwnFields()) checkType(*t, f.name, f.type, checkType);
        for (const auto& m : t->OwnMethods())
            for (const auto& p : m.params) checkType(*t, m.name + "(" + p.name + ")", p.type, checkType);
    }
    return problems;
}

}  // namespace engine
