#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Core::DesignPatterns {

// StateMachineUpdater as a registered behaviour.
void RegisterStateMachineTypes(engine::TypeRegistry& registry);
// Start-up step: the StateMachineUpdater's persistent object, created before the
// first scene loads. Safe to call more than once.
void RegisterStateMachineStartup();

}  // namespace BrisvaneTools::Core::DesignPatterns
