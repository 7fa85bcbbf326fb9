#pragma once
// What the registry records per class: name, base, factory, fields and methods in
// declaration order, class attributes. Instances are passed as `void*` in their
// root form: an Object* for classes derived from Object, else the record itself.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/FieldType.h"
#include "engine/reflect/Value.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class TypeInfo;

struct FieldOptions {
    bool serialized = true;  // saved, loaded and copied by clones
    bool isPublic = true;
    AttributeList attributes{};
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    bool serialized = true;
    bool isPublic = true;
    AttributeList attributes{};
    const TypeInfo* owner = nullptr;  // the class that declares the field

    // Member fields hand out their address; properties go through get/set.
    std::function<void*(void* instance)> address;
    std::function<Value(const void* instance)> getter;
    std::function<bool(void* instance, const Value&)> setter;

    bool IsProperty() const { return !address; }
    void* Address(void* instance) const { return address ? address(instance) : nullptr; }
    const void* Address(const void* instance) const { return Address(const_cast<void*>(instance)); }
    Value Get(const void* instance) const;
    bool Set(void* instance, const Value& v) const;
};

struct ParamDecl {
    ParamDecl(const char* n) : name(n) {}  // NOLINT: reads as {"name"} in the builder
    ParamDecl(const char* n, Value v) : name(n), defaultValue(std::move(v)) {}
    std::string name;
    std::optional<Value> defaultValue;
};

struct MethodOptions {
    bool isPublic = true;
    std::vector<ParamDecl> params{};
    AttributeList attributes{};
};

struct ParamInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::optional<Value> defaultValue;
};

struct MethodInfo {
    std::string name;
    std::vector<ParamInfo> params;
    const FieldType* returnType = nullptr;  // nullptr: returns nothing
    bool isPublic = true;
    AttributeList attributes{};
    const TypeInfo* owner = nullptr;
    // Arguments already complete and in parameter order; returns nullopt when one
    // does not convert.
    std::function<std::optional<Value>(void* instance, std::span<const Value> args)> invoker;

    // Missing trailing arguments take their defaults. Logs and returns nullopt on a
    // count or kind mismatch; a method without a result returns an empty Value.
    std::optional<Value> Invoke(void* instance, std::span<const Value> args) const;
};

// Members: a value must be one of the members. Mask: members name bits, and any
// combination of bits is a value.
enum class EnumKind { Members, Mask };

struct EnumInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::vector<std::pair<std::string, std::int32_t>> members;
    bool isMask = false;

    const std::string* NameOf(std::int32_t value) const;
    std::optional<std::int32_t> ValueOf(std::string_view member) const;
};

enum class TypeCategory { Record, Object, Component, Asset };

class TypeInfo {
public:
    const std::string& Name() const { return m_name; }
    // The part after the last '.', as menus use for their ids.
    std::string ShortName() const;
    std::type_index CppType() const { return m_cppType; }
    TypeCategory Category() const { return m_category; }
    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    bool IsAbstract() const { return !m_createComponent && !m_createObject && !m_createRecord; }

    // Own fields and methods, in declaration order.
    const std::vector<FieldInfo>& OwnFields() const { return m_fields; }
    const std::vector<MethodInfo>& OwnMethods() const { return m_methods; }
    // Inherited ones first (the base's, recursively), then own. Cached until the
    // registry changes.
    const std::vector<const FieldInfo*>& Fields() const;
    const std::vector<const MethodInfo*>& Methods() const;
    const FieldInfo* FindField(std::string_view name) const;
    // The most derived declaration wins (an override re-registered in a subclass).
    const MethodInfo* FindMethod(std::string_view name) const;
    const AttributeList& Attributes() const { return m_attributes; }
    // Class attributes of this class or, failing that, the nearest base carrying one.
    template <class A>
    const A* FindAttribute() const {
        for (const TypeInfo* t = this; t; t = t->Base())
            if (const A* a = t->m_attributes.Find<A>()) return a;
        return nullptr;
    }

    // Factories (whichever fits the category; empty for abstract classes).
    Component* AddTo(SceneObject& owner) const {
        return m_createComponent ? m_createComponent(owner) : nullptr;
    }
    std::function<Component*(SceneObject&)> const& ComponentFactory() const { return m_createComponent; }
    std::function<std::unique_ptr<Object>()> const& ObjectFactory() const { return m_createObject; }
    // Records: a fresh default value, owned by the caller through `destroy`.
    void* CreateRecord() const { return m_createRecord ? m_createRecord() : nullptr; }
    void DestroyRecord(void* p) const {
        if (m_destroyRecord) m_destroyRecord(p);
    }

    // Root-form pointer for an object whose dynamic class is this one or derives from it.
    void* Instance(Object* o) const { return o; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string m_name;
    std::type_index m_cppType = typeid(void);
    std::type_index m_baseType = typeid(void);
    const class TypeRegistry* m_registry = nullptr;
    TypeCategory m_category = TypeCategory::Record;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
    AttributeList m_attributes;
    std::function<Component*(SceneObject&)> m_createComponent;
    std::function<std::unique_ptr<Object>()> m_createObject;
    void* (*m_createRecord)() = nullptr;
    void (*m_destroyRecord)(void*) = nullptr;
    mutable std::vector<const FieldInfo*> m_allFields;
    mutable std::uint64_t m_allFieldsVersion = 0;
    mutable std::vector<const MethodInfo*> m_allMethods;
    mutable std::uint64_t m_allMethodsVersion = 0;
};

}  // namespace engine
