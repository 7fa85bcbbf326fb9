/*
 * Turns the member pointers, accessors and method pointers of a C++ class into the type-erased
 * functions a TypeInfo stores. The constructor records the category and default factories, and the
 * chained calls then write straight into the same TypeInfo. Later accesses arrive as a void*
 * instance and Values: Self restores the typed pointer, FieldTypeOf converts between Values and
 * C++ types, and a failed conversion comes back as false or nullopt. Entries keep the TypeInfo's
 * address as their owner, so it must not move once described.
 */
#pragma once
// TypeBuilder<T>: the registration idiom, a few lines per class:
//
//   void Describe(TypeBuilder<UAHand>& t) {
//     t.Name("UAHand").Base<Behaviour>()
//      .Field("speed", &UAHand::speed, {.attributes = {Pyxal::Command(0.0f, 25.0f)}})
//      .Method("Next", &UAHand::Next);
//   }
//   registry.Register<UAHand>(Describe);
//
// Fields default to serialized and public. Overloaded methods need a cast to pick one.
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ReflectObjects.h"

namespace engine {

namespace detail {

// Return types that AddMethod hands back as a Value. A method returning another type, such as
// double, can still be registered and called, but its result is dropped and the caller gets an
// empty Value.
template <class R>
constexpr bool IsReturnable =
    std::is_same_v<R, bool> || std::is_same_v<R, std::int32_t> || std::is_same_v<R, float> ||
    std::is_same_v<R, std::string> || std::is_enum_v<R> || std::is_same_v<R, Vector2> ||
    std::is_same_v<R, Vector3> || std::is_same_v<R, Vector4> || std::is_same_v<R, Color> ||
    std::is_same_v<R, Quaternion> || IsRef<R>::value;

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    using Root = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;

    explicit TypeBuilder(TypeInfo& info) : m_info(info) {
        m_info.m_cppType = typeid(T);
        // Component is tested ahead of Object, so a class derived from both gets the component
        // category and a factory that adds it to a SceneObject.
        if constexpr (std::is_base_of_v<Component, T>) {
            m_info.m_category = TypeCategory::Component;
            // An abstract class, or one without a default constructor, gets no factory here;
            // ComponentFactory can supply one.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                m_info.m_createComponent = [](SceneObject& o) -> Component* {
                    return detail::AddComponentOf<T>(o);
                };
        } else if constexpr (std::is_base_of_v<Object, T>) {
            m_info.m_category = TypeCategory::Object;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                m_info.m_createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        } else {
            m_info.m_category = TypeCategory::Record;
            if constexpr (std::is_default_constructible_v<T>) {
                // Both functions deal in a plain T*, which is what Self expects for a record,
                // since Root is T there. A record made here must be destroyed through
                // m_destroyRecord, because a void* alone does not say which destructor to run.
                m_info.m_createRecord = []() -> void* { return new T(); };
                m_info.m_destroyRecord = [](void* p) { delete static_cast<T*>(p); };
            }
        }
    }

    TypeBuilder& Name(std::string name) {
        m_info.m_name = std::move(name);
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        static_assert(std::is_base_of_v<Object, T>, "only classes derived from Object have reflected bases");
        // Only the C++ type is stored. TypeInfo::Base looks it up in the registry when asked, so B
        // need not be registered yet.
        m_info.m_baseType = typeid(B);
        return *this;
    }

    // Class attributes (found on the class or inherited through its bases).
    TypeBuilder& Attributes(AttributeList attributes) {
        for (const auto& a : attributes.Items()) m_info.m_attributes.Add(a);
        return *this;
    }

    // A member field, declared in T or in one of its bases.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member, FieldOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member belongs to another class");
        static_assert(!std::is_pointer_v<M>, "Field: hold objects as Ref<T>, not as pointers");
        FieldInfo& f = AddField(std::move(name), FieldTypeOf<M>(), std::move(options));
        // No getter or setter is set for a member field, so FieldInfo::Get and Set fall through to
        // the field type's own get and set on this address.
        f.address = [member](void* instance) -> void* { return &(Self(instance)->*member); };
        return *this;
    }

    // A property read and written through accessors (plain kinds and references only).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter, FieldOptions options = {}) {
        using V = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
        static_assert(!detail::IsVector<V>::value, "Property: lists need a member field");
        static_assert(!std::is_pointer_v<V>, "Property: hold objects as Ref<T>, not as pointers");
        FieldInfo& f = AddField(std::move(name), FieldTypeOf<V>(), std::move(options));
        // V was deduced from a call on a const T, so the getter must be a const method; that is
        // why casting const away for Self is harmless. The result is held in a local because the
        // field type reads from an address.
        f.getter = [getter](const void* instance) -> Value {
            const V v = (Self(const_cast<void*>(instance))->*getter)();
            return FieldTypeOf<V>().get(&v);
        };
        f.setter = [setter](void* instance, const Value& value) -> bool {
            V v{};
            // The value is converted into a local first, so the setter is not called at all when
            // the Value does not fit V.
            if (!FieldTypeOf<V>().set(&v, value)) return false;
            (Self(instance)->*setter)(v);
            return true;
        };
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...), MethodOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>, "Method: the method belongs to another class");
        // Arguments are passed as lvalues of the decayed types. A reference parameter therefore
        // binds to the invoker's temporary copy, and what the method writes to it does not reach
        // the caller.
        AddMethod<R, A...>(std::move(name), std::move(options),
                           [fn](T* self, std::decay_t<A>&... a) -> R { return (self->*fn)(a...); });
        return *this;
    }
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const, MethodOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>, "Method: the method belongs to another class");
        AddMethod<R, A...>(std::move(name), std::move(options),
                           [fn](T* self, std::decay_t<A>&... a) -> R { return (self->*fn)(a...); });
        return *this;
    }

    // Replaces the default component factory (for classes that need set-up).
    TypeBuilder& ComponentFactory(std::function<Component*(SceneObject&)> f) {
        m_info.m_createComponent = std::move(f);
        return *this;
    }

private:
    // The void* must have been made from a Root*: an Object* for classes derived from Object, a T*
    // for records. Going through Root lets the second cast adjust the pointer when the Object part
    // is not at the start of T.
    static T* Self(void* instance) { return static_cast<T*>(static_cast<Root*>(instance)); }

    FieldInfo& AddField(std::string name, const FieldType& type, FieldOptions options) {
        FieldInfo f;
        f.name = std::move(name);
        // Only the address of the field type is kept, so the object FieldTypeOf returns must
        // outlive the TypeInfo.
        f.type = &type;
        f.serialized = options.serialized;
        f.isPublic = options.isPublic;
        f.attributes = std::move(options.attributes);
        f.owner = &m_info;
        m_info.m_fields.push_back(std::move(f));
        return m_info.m_fields.back();
    }

    template <class R, class... A, class F>
    void AddMethod(std::string name, MethodOptions options, F call) {
        MethodInfo m;
        m.name = std::move(name);
        m.isPublic = options.isPublic;
        m.attributes = std::move(options.attributes);
        m.owner = &m_info;
        if constexpr (!std::is_void_v<R> && detail::IsReturnable<std::decay_t<R>>)
            m.returnType = &FieldTypeOf<std::decay_t<R>>();
        // The closing nullptr keeps the array from having zero length when the method takes no
        // parameters; the loop below stops before it.
        const FieldType* types[] = {&FieldTypeOf<std::decay_t<A>>()..., nullptr};
        for (std::size_t i = 0; i < sizeof...(A); ++i) {
            ParamInfo p;
            p.type = types[i];
            // Options may describe fewer parameters than the method has. With one entry for a
            // two-parameter method, the second is named "arg1" and gets no default.
            if (i < options.params.size()) {
                p.name = options.params[i].name;
                p.defaultValue = options.params[i].defaultValue;
            } else {
                p.name = "arg" + std::to_string(i);
            }
            m.params.push_back(std::move(p));
        }
        // Nullopt means the arguments did not fit and the method did not run; an empty Value means
        // it ran with nothing to report. MethodInfo::Invoke relies on this difference for its log
        // line.
        m.invoker = [call](void* instance, std::span<const Value> args) -> std::optional<Value> {
            std::tuple<std::decay_t<A>...> converted{};
            if (!ConvertAll(converted, args, std::index_sequence_for<A...>{})) return std::nullopt;
            return std::apply(
                [&](auto&... a) -> std::optional<Value> {
                    if constexpr (std::is_void_v<R>) {
                        call(Self(instance), a...);
                        return Value();
                    } else if constexpr (detail::IsReturnable<std::decay_t<R>>) {
                        const std::decay_t<R> r = call(Self(instance), a...);
                        return FieldTypeOf<std::decay_t<R>>().get(&r);
                    } else {
                        call(Self(instance), a...);
                        return Value();
                    }
                },
                converted);
        };
        m_info.m_methods.push_back(std::move(m));
    }

    template <class Tuple, std::size_t... I>
    static bool ConvertAll(Tuple& out, std::span<const Value> args, std::index_sequence<I...>) {
        if (args.size() < sizeof...(I)) return false;
        // Converts left to right and stops at the first misfit; with no parameters the fold is
        // true. Values beyond the parameter count are ignored here, since MethodInfo::Invoke has
        // already refused them.
        return (... && FieldTypeOf<std::tuple_element_t<I, Tuple>>().set(&std::get<I>(out), args[I]));
    }

    TypeInfo& m_info;
};

}  // namespace engine
