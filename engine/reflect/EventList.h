#pragma once
// Event lists: designer-facing hooks on components. Persistent calls come from
// data files (a target reference, a registered method name, optionally a constant
// argument); listeners are added by code at run time. Invoking runs persistent
// calls in order, then listeners in the order they were added.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/GameCode.h"
#include "engine/reflect/Value.h"

namespace engine {

struct MethodInfo;
class FieldType;

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    // A constant argument from the data file; without one, a typed list passes
    // its own argument to the method.
    std::optional<Value> argument;
};

struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

class EventListBase {
public:
    virtual ~EventListBase() = default;

    std::vector<PersistentCall>& PersistentCalls() { return m_persistent; }
    const std::vector<PersistentCall>& PersistentCalls() const { return m_persistent; }
    void AddPersistentCall(PersistentCall call) { m_persistent.push_back(std::move(call)); }
    void ClearPersistentCalls() { m_persistent.clear(); }

    virtual std::size_t ListenerCount() const = 0;
    virtual void RemoveAllListeners() = 0;
    // The event's own argument types, in order (empty for a plain list).
    virtual std::vector<const FieldType*> ArgumentTypes() const = 0;

protected:
    void InvokePersistent(std::span<const Value> eventArgs) const;
    std::uint64_t NextId() { return ++m_nextId; }

private:
    std::vector<PersistentCall> m_persistent;
    std::uint64_t m_nextId = 0;
};

template <class... Args>
class EventList : public EventListBase {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        ListenerId id{NextId()};
        m_listeners.push_back({id, std::move(fn)});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (it->first == id) {
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() override { m_listeners.clear(); }
    std::size_t ListenerCount() const override { return m_listeners.size(); }
    std::vector<const FieldType*> ArgumentTypes() const override;

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            InvokePersistent({});
        } else {
            const Value values[] = {Value(ToValueArg(args))...};
            InvokePersistent(values);
        }
        // A listener may add or remove listeners; iterate over a snapshot.
        auto snapshot = m_listeners;
        for (auto& [id, fn] : snapshot)
            if (fn) CallGameCode("Event list listener", [&] { fn(args...); });
    }

private:
    template <class A>
    static auto ToValueArg(const A& a) {
        if constexpr (std::is_enum_v<A>)
            return static_cast<std::int32_t>(a);
        else if constexpr (std::is_pointer_v<A>)
            return Ref<Object>(a);
        else if constexpr (std::is_same_v<A, int>)
            return static_cast<std::int32_t>(a);
        else
            return a;
    }
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
};

}  // namespace engine

#include "engine/reflect/FieldType.h"

template <class... Args>
std::vector<const engine::FieldType*> engine::EventList<Args...>::ArgumentTypes() const {
    return {&FieldTypeOf<std::decay_t<Args>>()...};
}
