/*
 * Implements the lookups and calls made on described types at run time. Fields and methods are
 * reached through the functions TypeBuilder stored, and inheritance is followed by asking the
 * registry for each base in turn. The merged field and method lists are cached per registry
 * version, while the searches by name walk the classes directly.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

#include "engine/core/ChangeEpoch.h"
#include "engine/log/Log.h"
#include "engine/reflect/MethodLookup.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Value FieldInfo::Get(const void* instance) const {
    if (getter) return getter(instance);
    if (type->get) return type->get(Address(instance));
    return Value();
}

// The change is announced before the write is tried, so it counts even when the value does not fit
// and false is returned.
bool FieldInfo::Set(void* instance, const Value& v) const {
    // Fields written by name (data files, the console) bypass the classes' setters.
    ChangeEpoch::Changed();
    if (setter) return setter(instance, v);
    if (type->set) return type->set(Address(instance), v);
    return false;
}

std::optional<Value> MethodInfo::Invoke(void* instance, std::span<const Value> args) const {
    const std::string owner_name = owner ? owner->Name() : std::string("?");
    if (args.size() > params.size()) {
        LogError("{}.{} takes {} argument(s), got {}", owner_name, name, params.size(), args.size());
        return std::nullopt;
    }
    // Missing trailing arguments are filled from the defaults. For three parameters and two
    // arguments, the loop starts at i = 2 and appends the third one's default, so the invoker gets
    // exactly params.size() values.
    std::vector<Value> full(args.begin(), args.end());
    for (std::size_t i = args.size(); i < params.size(); ++i) {
        if (!params[i].defaultValue) {
            LogError("{}.{}: argument '{}' is missing and has no default", owner_name, name, params[i].name);
            return std::nullopt;
        }
        full.push_back(*params[i].defaultValue);
    }
    std::optional<Value> result = invoker(instance, full);
    if (!result) {
        std::string got;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (i) got += ", ";
            got += ValueTypeName(full[i].Type());
        }
        LogError("{}.{}: the arguments ({}) do not fit the parameters", owner_name, name, got);
    }
    return result;
}

// When several members share a value, the first one listed gives the name. The pointer refers into
// members.
const std::string* EnumInfo::NameOf(std::int32_t value) const {
    for (const auto& [n, v] : members)
        if (v == value) return &n;
    return nullptr;
}

std::optional<std::int32_t> EnumInfo::ValueOf(std::string_view member) const {
    for (const auto& [n, v] : members)
        if (n == member) return v;
    return std::nullopt;
}

std::string TypeInfo::ShortName() const {
    const auto dot = m_name.rfind('.');
    return dot == std::string::npos ? m_name : m_name.substr(dot + 1);
}

// A base type of void marks the top of a chain. A type without a registry also reports no base,
// which ends the walks below.
const TypeInfo* TypeInfo::Base() const {
    if (m_baseType == typeid(void) || !m_registry) return nullptr;
    return m_registry->Find(m_baseType);
}

// Compares addresses, not names, so both types must come from the same registry. A type is itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

// Inherited fields come first. The list is rebuilt in place only when the registry version
// changes, so a field added without a new version can be missed.
const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
    const std::uint64_t version = m_registry ? m_registry->Version() : 1;
    if (m_allFieldsVersion != version) {
        m_allFields.clear();
        if (const TypeInfo* b = Base()) m_allFields = b->Fields();
        for (const auto& f : m_fields) m_allFields.push_back(&f);
        m_allFieldsVersion = version;
    }
    return m_allFields;
}

const std::vector<const MethodInfo*>& TypeInfo::Methods() const {
    const std::uint64_t version = m_registry ? m_registry->Version() : 1;
    if (m_allMethodsVersion != version) {
        m_allMethods.clear();
        if (const TypeInfo* b = Base()) m_allMethods = b->Methods();
        // A method registered again by a subclass (same name and parameter kinds) takes the base's
        // place in the list, so it is listed once, where the base put it, and calls reach the
        // subclass's registration. Overloads of other parameter kinds stay.
        for (const auto& m : m_methods) {
            // If the base lists A and B, and this class registers B with the same signature plus
            // C, the result is A, the new B, C.
            auto same = std::find_if(m_allMethods.begin(), m_allMethods.end(),
                                     [&](const MethodInfo* b) { return SameSignature(*b, m); });
            if (same != m_allMethods.end())
                *same = &m;
            else
                m_allMethods.push_back(&m);
        }
        m_allMethodsVersion = version;
    }
    return m_allMethods;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->m_fields)
            if (f.name == name) return &f;
    return nullptr;
}

// The nearest class wins, and within it the first method registered under the name. Parameters are
// not compared, so use Methods() to tell overloads apart.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& m : t->m_methods)
            if (m.name == name) return &m;
    return nullptr;
}

}  // namespace engine
