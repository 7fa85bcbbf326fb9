#include "engine/core/Object.h"

#include <thread>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct FreeList {
    std::vector<std::uint32_t> indices;
    std::size_t live = 0;
};

// Never destroyed: objects held by statics may be freed after every other static is gone.
FreeList& Free() {
    static FreeList* list = new FreeList;
    return *list;
}

// The table has no lock: objects belong to the main thread (the first thread to make one).
void CheckThread() {
    static const std::thread::id owner = std::this_thread::get_id();  // trivially destructible
    if (std::this_thread::get_id() != owner)
        LogError("An engine Object was made or freed off the main thread; objects are main-thread only");
}

ObjectHandle Acquire(Object* object) {
    CheckThread();
    std::vector<detail::HandleSlot>& slots = detail::HandleSlots();
    FreeList& free = Free();
    std::uint32_t index;
    if (!free.indices.empty()) {
        index = free.indices.back();
        free.indices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(detail::HandleSlot{});
    }
    slots[index].object = object;
    ++free.live;
    return ObjectHandle{index, slots[index].generation};
}

void Release(ObjectHandle handle) {
    CheckThread();
    std::vector<detail::HandleSlot>& slots = detail::HandleSlots();
    if (!handle || handle.index >= slots.size()) return;
    detail::HandleSlot& slot = slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    --Free().live;
    // A slot whose generation would wrap to 0 retires instead of coming back.
    if (++slot.generation != 0) Free().indices.push_back(handle.index);
}

}  // namespace

Object::Object() : m_handle(Acquire(this)) {}
Object::Object(std::string name) : m_name(std::move(name)), m_handle(Acquire(this)) {}
Object::~Object() {
    Release(m_handle);
}

std::size_t Object::LiveCount() {
    return Free().live;
}

}  // namespace engine
