/*
 * Describes the updater to the type registry and adds the start-up step that creates its
 * persistent object.
 */
#include "framework/core/statemachine/StateMachineTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/statemachine/StateMachineUpdater.h"

namespace BrisvaneTools::Core::DesignPatterns {

void RegisterStateMachineTypes(engine::TypeRegistry& registry) {
    registry.Register<StateMachineUpdater>([](engine::TypeBuilder<StateMachineUpdater>& t) {
        // No fields are described, so the handler lists are run-time state.
        t.Name(StateMachineUpdater::FullTypeName).Base<engine::Behaviour>();
    });
}

void RegisterStateMachineStartup() {
    SingletonAutoInitializeBase::Register<StateMachineUpdater>();
}

}  // namespace BrisvaneTools::Core::DesignPatterns
