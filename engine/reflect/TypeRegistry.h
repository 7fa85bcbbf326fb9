#pragma once
// TypeRegistry: every reflected class and enumeration, looked up by dotted name or
// by C++ type. Each module fills it from one explicit Register<Module>Types call;
// registering a class twice keeps the first description.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the running application and the loaders use.
    static TypeRegistry& Global();

    template <class T>
    void Register(void (*describe)(TypeBuilder<T>&));
    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> members,
              EnumKind kind = EnumKind::Members);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered class of an object's dynamic type (nullptr when unregistered).
    const TypeInfo* TypeOf(const Object& o) const;
    bool IsA(const Object& o, std::string_view typeName) const;

    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;

    // Moves on with every registration (caches of inherited tables watch it).
    std::uint64_t Version() const { return m_version; }

    // Registration order.
    const std::vector<const TypeInfo*>& All() const { return m_order; }

    // Loose ends of the descriptions: a base, record or enumeration used by a
    // registered class but never registered itself. One line per problem.
    std::vector<std::string> Validate() const;

private:
    TypeInfo* Insert(std::type_index type, bool& existed);
    // A second class under a taken name is logged; lookups by name keep the first.
    void AddName(TypeInfo& info);

    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::vector<const TypeInfo*> m_order;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::vector<std::unique_ptr<EnumInfo>> m_enums;
    std::unordered_map<std::type_index, EnumInfo*> m_enumByType;
    std::unordered_map<std::string, EnumInfo*> m_enumByName;
    std::uint64_t m_version = 1;
};

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"

namespace engine {

template <class T>
void TypeRegistry::Register(void (*describe)(TypeBuilder<T>&)) {
    bool existed = false;
    TypeInfo* info = Insert(typeid(T), existed);
    if (existed) return;
    TypeBuilder<T> builder(*info);
    describe(builder);
    ++m_version;
    if (info->m_name.empty()) info->m_name = typeid(T).name();
    AddName(*info);
}

template <class E>
void TypeRegistry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> members,
                        EnumKind kind) {
    if (m_enumByType.count(typeid(E))) return;
    auto e = std::make_unique<EnumInfo>();
    e->name = std::move(name);
    e->isMask = kind == EnumKind::Mask;
    e->cppType = typeid(E);
    for (const auto& [n, v] : members) e->members.emplace_back(n, static_cast<std::int32_t>(v));
    m_enumByType[typeid(E)] = e.get();
    m_enumByName[e->name] = e.get();
    m_enums.push_back(std::move(e));
}

}  // namespace engine
