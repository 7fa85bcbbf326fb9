/*
 * Gathers the registration functions of the engine, framework, SDK and game modules into two calls
 * made before the first scene. RegisterAllTypes fills the registry passed in, while
 * RegisterStartupClasses takes no registry and calls a separate start-up hook in five of the
 * framework modules.
 */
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
#include "framework/camera/CameraManagerTypes.h"
#include "framework/ads/AdsTypes.h"
#include "framework/core/datastores/DatastoresTypes.h"
#include "framework/core/extensions/ExtensionsTypes.h"
#include "framework/core/singletons/ScriptingSymbolManaged.h"
#include "framework/core/statemachine/StateMachineTypes.h"
#include "framework/levels/LevelManagerTypes.h"
#include "framework/menus/MenusTypes.h"
#include "framework/debug/DebugTypes.h"
#include "framework/save/SaveTypes.h"
#include "game/board/BoardTypes.h"
#include "game/config/ConfigTypes.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"
#include "game/match/MatchTypes.h"
#include "game/menus/GameMenusTypes.h"
#include "game/session/SessionTypes.h"
#include "game/promo/PromoTypes.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
    // Engine types come first because later descriptions name them as bases: GameManager is
    // described on engine::Behaviour and the advertisement constants on engine::Asset.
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
    BrisvaneTools::CameraManager::RegisterCameraManagerTypes(registry);
    BrisvaneTools::LevelManager::RegisterLevelManagerTypes(registry);
    BrisvaneTools::Menus::RegisterMenusTypes(registry);
    BrisvaneTools::Pyxal::RegisterDebugTypes(registry);
    // This makes BrisvaneCustomConstants known by its type name, with the setting that turns the
    // placeholder advertisements on.
    BrisvaneSDK::RegisterAdvertisementTypes(registry);
    BrisvaneTools::VuroManager::RegisterAdsTypes(registry);

    // Game modules come last since they build on the layers above: GameManager, for example,
    // derives from the framework's Singleton and holds a reference to a save record.
    RegisterGameConfigTypes(registry);
    RegisterMatchTypes(registry);
    RegisterBoardTypes(registry);
    RegisterGameMenusTypes(registry);
    RegisterSessionTypes(registry);
    RegisterPromoTypes(registry);
}

// A module that gains start-up classes needs a line here as well as its line in RegisterAllTypes;
// the two lists are kept by hand.
void RegisterStartupClasses() {
    BrisvaneTools::Core::Extensions::RegisterExtensionsStartup();
    BrisvaneTools::Core::DesignPatterns::RegisterSingletonsStartup();
    BrisvaneTools::Core::DesignPatterns::RegisterStateMachineStartup();
    BrisvaneTools::Pyxal::RegisterDebugStartup();
    BrisvaneTools::VuroManager::RegisterAdsStartup();
}
