#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Names one Object: a slot index and the slot's generation at the time. A slot's generation
// moves on when its object goes, and never comes back to a value it had while live, so a
// stale handle can never resolve to a newer object.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object

    explicit operator bool() const { return generation != 0; }
    bool operator==(const ObjectHandle&) const = default;
    std::uint64_t Key() const { return (static_cast<std::uint64_t>(generation) << 32) | index; }
};

class Object;

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The slot table behind every handle; main-thread only, like everything the runtime drives.
// Slot 0 is never handed out, so a zeroed handle never resolves. Never destroyed: an object
// held by a static may go at exit after every other static.
inline std::vector<HandleSlot>& HandleSlots() {
    static std::vector<HandleSlot>* slots = new std::vector<HandleSlot>{HandleSlot{nullptr, 0}};
    return *slots;
}
}  // namespace detail

// Base of scene objects, components, scenes and assets: a name and a generational handle
// that Ref<T> resolves in O(1).
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    ObjectHandle GetHandle() const { return m_handle; }
    // Set by Destroy; the object still resolves until the end-of-frame flush.
    bool IsDestroyPending() const { return m_destroyPending; }

    // The live object behind a handle, or nullptr.
    static Object* Resolve(ObjectHandle handle) {
        const std::vector<detail::HandleSlot>& slots = detail::HandleSlots();
        if (handle.index >= slots.size()) return nullptr;
        const detail::HandleSlot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Live objects with a handle (diagnostics and tests).
    static std::size_t LiveCount();

    // Whether Destroy may free this object although no scene owns it (a copy of an asset).
    // Scene objects and components are the runtime's own business and never ask.
    virtual bool CanBeDestroyed() const { return false; }

protected:
    void MarkDestroyPending() { m_destroyPending = true; }
    // Frees an object that CanBeDestroyed, through its owner; `this` is gone afterwards.
    virtual void Dispose() {}
    friend class Runtime;
    friend void Destroy(Object& object);

private:
    std::string m_name;
    ObjectHandle m_handle;
    bool m_destroyPending = false;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    std::size_t operator()(const engine::ObjectHandle& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.Key());
    }
};
