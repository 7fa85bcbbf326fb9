#include "framework/core/statemachine/StateMachineUpdater.h"

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::DesignPatterns {

void StateMachineUpdater::Raise(const HandlerList<>& event, std::string_view name) {
  if (event.Empty()) return;
  const auto result = event.Invoke();
  if (!result.ok)
    engine::LogException("A handler of StateMachineUpdater.{0} failed and the remaining handlers were skipped: {1}",
                         name, result.failure);
}

}  // namespace BrisvaneTools::Core::DesignPatterns
