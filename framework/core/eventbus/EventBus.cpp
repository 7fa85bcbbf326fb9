/*
 * Holds the single hub, built on the first call to Hub(), and registers event instances so that a
 * type keeps its first one.
 */
#include "framework/core/eventbus/EventBus.h"

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::DesignPatterns {

EventBus::EventBusHub& EventBus::Hub() {
    static EventBusHub hub;
    return hub;
}

BaseEventBusAction& EventBus::EventBusHub::Bind(std::type_index type, Factory create) {
    const auto found = eventBusActions.find(type);
    if (found != eventBusActions.end()) {
        engine::LogError("EventBusAction already registered for type {0}", TypeName(type));
        return *found->second;
    }
    // The factory runs only here, so a repeated Bind builds no second instance.
    return *eventBusActions.emplace(type, create()).first->second;
}

}  // namespace BrisvaneTools::Core::DesignPatterns
