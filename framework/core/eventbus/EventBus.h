#pragma once
// Typed publish/subscribe without references between the parties.
//
// An event is a class of its own, derived (empty) from EventBus::EventBusAction<>
// (no argument) or EventBus::EventBusAction<T> (one argument):
//
//   struct LevelWon : EventBus::EventBusAction<> {};
//   struct CoinsChanged : EventBus::EventBusAction<int> {};
//
//   EventBus::Get<CoinsChanged>().AddListener(handler);
//   EventBus::Get<CoinsChanged>().Invoke(120);
//
// The bus keeps one instance per event class, made on first request, for the whole
// run. Handlers are Delegates (see Delegate.h); the list semantics are HandlerList's.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "framework/core/eventbus/BaseEventBusAction.h"
#include "framework/core/eventbus/Delegate.h"
#include "framework/core/eventbus/HandlerList.h"
#include "framework/core/eventbus/TypeName.h"

namespace BrisvaneTools::Core::DesignPatterns {

struct EventBusHubAccess;

class EventBus {
public:
    EventBus() = delete;

    class EventBusHub;

    // Events with one argument of type T; EventBusAction<> (T = void) has none.
    template <typename T = void>
    class EventBusAction;

    // The single instance of event class E.
    template <typename E>
    static E& Get();

    static EventBusHub& Hub();
};

class EventBus::EventBusHub {
public:
    EventBusHub() = default;
    EventBusHub(const EventBusHub&) = delete;
    EventBusHub& operator=(const EventBusHub&) = delete;

    // The registered instance of E, bound on first request.
    template <typename E>
    E& Get() {
        static_assert(std::is_base_of_v<BaseEventBusAction, E>, "events derive from EventBusAction");
        static_assert(!std::is_abstract_v<E> && std::is_default_constructible_v<E>,
                      "an event class must be constructible without arguments");
        const auto found = eventBusActions.find(std::type_index(typeid(E)));
        BaseEventBusAction& action = found != eventBusActions.end() ? *found->second : Bind<E>();
        return static_cast<E&>(action);
    }

private:
    friend struct EventBusHubAccess;
    using Factory = std::unique_ptr<BaseEventBusAction> (*)();

    // Creates and registers the instance for `type`; an already registered type keeps
    // its instance (and the attempt is logged).
    BaseEventBusAction& Bind(std::type_index type, Factory create);

    template <typename E>
    BaseEventBusAction& Bind() {
        return Bind(std::type_index(typeid(E)),
                    []() -> std::unique_ptr<BaseEventBusAction> { return std::make_unique<E>(); });
    }

    std::unordered_map<std::type_index, std::unique_ptr<BaseEventBusAction>> eventBusActions;
};

template <typename T>
class EventBus::EventBusAction : public BaseEventBusAction {
public:
    using Handler = Delegate<T>;

    void AddListener(Handler handler) { callback.Add(std::move(handler)); }
    void RemoveListener(const Handler& handler) { callback.Remove(handler); }
    void RemoveAllListener() { callback.Clear(); }
    void Invoke(const T& value) const { callback.Invoke(typeid(*this), "Invoke", value); }

    std::size_t ListenerCount() const { return callback.Count(); }

protected:
    EventBusAction() = default;

private:
    HandlerList<T> callback;
};

template <>
class EventBus::EventBusAction<void> : public BaseEventBusAction {
public:
    using Handler = Delegate<>;

    void AddListener(Handler handler) { callback.Add(std::move(handler)); }
    void RemoveListener(const Handler& handler) { callback.Remove(handler); }
    void RemoveAllListener() { callback.Clear(); }
    void Invoke() const { callback.Invoke(typeid(*this), "Invoke"); }

    std::size_t ListenerCount() const { return callback.Count(); }

protected:
    EventBusAction() = default;

private:
    HandlerList<> callback;
};

template <typename E>
E& EventBus::Get() {
    return Hub().Get<E>();
}

}  // namespace BrisvaneTools::Core::DesignPatterns
