#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A liveness-checked reference to any Object (scene object, component, scene, asset).
// Eight bytes, trivially copyable; Get() is an O(1) table lookup that returns nullptr once
// the object's destruction took effect. It never owns: the scene (or asset store) does.
// T may be incomplete where the Ref is declared (a field naming a forward-declared class);
// it must be complete where the Ref is made or resolved.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_handle(object ? static_cast<const Object*>(object)->GetHandle() : ObjectHandle{}) {}
    Ref(T& object) : m_handle(static_cast<const Object&>(object).GetHandle()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_handle(other.GetHandle()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(Object::Resolve(m_handle));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectHandle GetHandle() const { return m_handle; }
    void Reset() { m_handle = {}; }

    // Checked downcast: empty when the object is gone or is no U.
    template <class U>
    Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two refs are equal when they name the same object; both stale or both empty compare by handle.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_handle == other.GetHandle();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectHandle m_handle;
};

// Refs to each of `objects`, in order (for keeping a search's results across frames).
template <class T>
std::vector<Ref<T>> ToRefs(const std::vector<T*>& objects) {
    return std::vector<Ref<T>>(objects.begin(), objects.end());
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::ObjectHandle>{}(r.GetHandle());
    }
};
