#include "game/startup/GameStartup.h"

#include "engine/assets/Assets.h"
#include "engine/camera/CameraTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/VcamTypes.h"
#include "framework/core/datastores/DatastoresTypes.h"
#include "framework/core/extensions/ExtensionsTypes.h"
#include "framework/core/singletons/ScriptingSymbolManaged.h"
#include "framework/core/statemachine/StateMachineTypes.h"
#include "framework/save/SaveTypes.h"
#include "game/config/ConfigTypes.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterCoreTypes(registry);
    engine::RegisterAssetsTypes(registry);
    engine::RegisterSceneTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterCameraTypes(registry);
    engine::RegisterVcamTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);

    BrisvaneTools::Core::Extensions::RegisterExtensionsTypes(registry);
    BrisvaneTools::Core::DesignPatterns::RegisterSingletonsTypes(registry);
    BrisvaneTools::Core::DesignPatterns::RegisterStateMachineTypes(registry);
    BrisvaneTools::Core::DesignPatterns::RegisterDatastoresTypes(registry);
    BrisvaneTools::Core::Save::RegisterSaveTypes(registry);

    RegisterGameConfigTypes(registry);
}

void RegisterStartupClasses() {
    BrisvaneTools::Core::Extensions::RegisterExtensionsStartup();
    BrisvaneTools::Core::DesignPatterns::RegisterSingletonsStartup();
    BrisvaneTools::Core::DesignPatterns::RegisterStateMachineStartup();
}
