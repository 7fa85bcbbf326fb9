#pragma once
// FieldType: what the registry knows about one C++ value type (a field's type, a
// list element, a method parameter). Built once per C++ type by FieldTypeOf<T>();
// every operation works on the address of a value of that type.
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {

class EventListBase;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Curve,
    Reference,
    List,
    Record,
    EventList,
    Sprite,
    Font
};

const char* FieldKindName(FieldKind kind);

class FieldType {
public:
    FieldKind kind = FieldKind::Int;
    // The C++ type itself; for references the referenced class, for lists the vector.
    std::type_index cppType = typeid(void);
    std::type_index targetType = typeid(void);  // Reference: the class referred to
    const FieldType* element = nullptr;         // List: the element type

    // Plain kinds, enums and references: read and write as a Value.
    Value (*get)(const void* addr) = nullptr;
    bool (*set)(void* addr, const Value& v) = nullptr;
    // Whole-value assignment (valid for every kind; copies references verbatim).
    void (*assign)(void* dst, const void* src) = nullptr;
    // Reference: whether an object may be stored here (is-a the target class), and
    // direct access without a Value (clones copy many references).
    bool (*accepts)(const Object* o) = nullptr;
    Object* (*getObject)(const void* addr) = nullptr;
    bool (*setObject)(void* addr, Object* o) = nullptr;
    // List.
    std::size_t (*size)(const void* addr) = nullptr;
    void (*resize)(void* addr, std::size_t n) = nullptr;
    void* (*at)(void* addr, std::size_t i) = nullptr;
    // EventList.
    EventListBase* (*asEventList)(void* addr) = nullptr;
    // Sprite, Font: the names a data file may give (get/set travel as the name's string).
    std::vector<std::string> (*choices)() = nullptr;
    // True when a plain assign is not enough for a clone (references inside).
    bool holdsReferences = false;

    const void* At(const void* addr, std::size_t i) const { return at(const_cast<void*>(addr), i); }
};

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

// A value chosen by name (a sprite, a font): T names its kind and its choices, and is read
// and written through its name. An unknown name is T's to report; it keeps what was written.
template <class T>
concept NamedFieldValue = requires(T t, const T ct, std::string name) {
    { T::kFieldKind } -> std::convertible_to<FieldKind>;
    { ct.GetName() } -> std::convertible_to<std::string>;
    t.SetName(name);
    { T::Choices() } -> std::convertible_to<std::vector<std::string>>;
};

template <class T, FieldKind K>
FieldType MakePlain() {
    FieldType t;
    t.kind = K;
    t.cppType = typeid(T);
    t.get = [](const void* a) { return Value(*static_cast<const T*>(a)); };
    t.set = [](void* a, const Value& v) {
        if constexpr (std::is_same_v<T, float>) {
            return v.ToFloat(*static_cast<float*>(a));
        } else {
            if (const T* p = v.Get<T>()) {
                *static_cast<T*>(a) = *p;
                return true;
            }
            return false;
        }
    };
    return t;
}

template <class T>
FieldType Make() {
    FieldType t;
    if constexpr (std::is_same_v<T, bool>)
        t = MakePlain<bool, FieldKind::Bool>();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        t = MakePlain<std::int32_t, FieldKind::Int>();
    else if constexpr (std::is_same_v<T, float>)
        t = MakePlain<float, FieldKind::Float>();
    else if constexpr (std::is_same_v<T, std::string>)
        t = MakePlain<std::string, FieldKind::String>();
    else if constexpr (std::is_same_v<T, Vector2>)
        t = MakePlain<Vector2, FieldKind::Vector2>();
    else if constexpr (std::is_same_v<T, Vector3>)
        t = MakePlain<Vector3, FieldKind::Vector3>();
    else if constexpr (std::is_same_v<T, Vector4>)
        t = MakePlain<Vector4, FieldKind::Vector4>();
    else if constexpr (std::is_same_v<T, Quaternion>)
        t = MakePlain<Quaternion, FieldKind::Quaternion>();
    else if constexpr (std::is_same_v<T, Color>)
        t = MakePlain<Color, FieldKind::Color>();
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        t = MakePlain<AnimationCurve, FieldKind::Curve>();
    else if constexpr (NamedFieldValue<T>) {
        t.kind = T::kFieldKind;
        t.cppType = typeid(T);
        t.get = [](const void* a) { return Value(std::string(static_cast<const T*>(a)->GetName())); };
        t.set = [](void* a, const Value& v) {
            const std::string* name = v.Get<std::string>();
            if (!name) return false;
            static_cast<T*>(a)->SetName(*name);
            return true;
        };
        t.choices = [] { return std::vector<std::string>(T::Choices()); };
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) <= 4, "reflected enumerations are 32-bit");
        t.kind = FieldKind::Enum;
        t.cppType = typeid(T);
        t.get = [](const void* a) { return Value(static_cast<std::int32_t>(*static_cast<const T*>(a))); };
        t.set = [](void* a, const Value& v) {
            if (const std::int32_t* p = v.Get<std::int32_t>()) {
                *static_cast<T*>(a) = static_cast<T>(*p);
                return true;
            }
            return false;
        };
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        t.kind = FieldKind::Reference;
        t.cppType = typeid(T);
        t.targetType = typeid(U);
        t.holdsReferences = true;
        t.accepts = [](const Object* o) { return o == nullptr || dynamic_cast<const U*>(o) != nullptr; };
        t.get = [](const void* a) { return Value(Ref<Object>(*static_cast<const T*>(a))); };
        t.getObject = [](const void* a) -> Object* { return static_cast<const T*>(a)->Get(); };
        t.setObject = [](void* a, Object* o) {
            U* typed = o ? dynamic_cast<U*>(o) : nullptr;
            if (o && !typed) return false;
            *static_cast<T*>(a) = Ref<U>(typed);
            return true;
        };
        t.set = [](void* a, const Value& v) {
            if (v.IsNone()) {
                *static_cast<T*>(a) = T();
                return true;
            }
            const Ref<Object>* r = v.Get<Ref<Object>>();
            if (!r) return false;
            Object* o = r->Get();
            if (o == nullptr) {
                *static_cast<T*>(a) = T();
                return true;
            }
            U* typed = dynamic_cast<U*>(o);
            if (!typed) return false;
            *static_cast<T*>(a) = Ref<U>(typed);
            return true;
        };
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        // Object pointers only as method parameters and event arguments, never as fields.
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        t.kind = FieldKind::Reference;
        t.cppType = typeid(T);
        t.targetType = typeid(U);
        t.holdsReferences = true;
        t.accepts = [](const Object* o) { return o == nullptr || dynamic_cast<const U*>(o) != nullptr; };
        t.get = [](const void* a) { return Value(Ref<Object>(const_cast<U*>(*static_cast<T const*>(a)))); };
        t.set = [](void* a, const Value& v) {
            if (v.IsNone()) {
                *static_cast<T*>(a) = nullptr;
                return true;
            }
            const Ref<Object>* r = v.Get<Ref<Object>>();
            if (!r) return false;
            Object* o = r->Get();
            U* typed = o ? dynamic_cast<U*>(o) : nullptr;
            if (o && !typed) return false;
            *static_cast<T*>(a) = typed;
            return true;
        };
    } else if constexpr (IsVector<T>::value) {
        using U = typename IsVector<T>::Element;
        static_assert(!std::is_same_v<U, bool>,
                      "std::vector<bool> hands out no element addresses; use a list of int");
        t.kind = FieldKind::List;
        t.cppType = typeid(T);
        t.element = &FieldTypeOf<U>();
        t.holdsReferences = t.element->holdsReferences;
        t.size = [](const void* a) { return static_cast<const T*>(a)->size(); };
        t.resize = [](void* a, std::size_t n) { static_cast<T*>(a)->resize(n); };
        t.at = [](void* a, std::size_t i) -> void* { return &(*static_cast<T*>(a))[i]; };
    } else if constexpr (std::is_base_of_v<EventListBase, T>) {
        t.kind = FieldKind::EventList;
        t.cppType = typeid(T);
        t.holdsReferences = true;
        t.asEventList = [](void* a) -> EventListBase* { return static_cast<T*>(a); };
    } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "unsupported field type: use bool, int32, float, string, an enum, a "
                      "vector/colour/curve, Ref<T>, std::vector of these, an EventList or a "
                      "registered record");
        t.kind = FieldKind::Record;
        t.cppType = typeid(T);
        t.holdsReferences = true;  // decided per field by the record's own table
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        t.assign = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    }
    return t;
}

}  // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::Make<std::remove_cv_t<T>>();
    return type;
}

}  // namespace engine
