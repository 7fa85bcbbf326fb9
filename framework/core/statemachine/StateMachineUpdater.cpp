/*
 * Raises one updater event under the given name, doing nothing when the event has no handlers.
 */
#include "framework/core/statemachine/StateMachineUpdater.h"

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::DesignPatterns {

void StateMachineUpdater::Raise(const HandlerList<>& event, std::string_view name) {
    if (event.Empty()) return;
    event.Invoke(typeid(StateMachineUpdater), name);
}

}  // namespace BrisvaneTools::Core::DesignPatterns
