#pragma once
// The targets that read data files work on a copy of the real assets folder in
// the scratch folder, with a runtime and the types of the engine, the framework's
// data modules and the game's configuration, so references to real assets,
// resources and templates resolve. (The menu, board and match classes stay out:
// they would double the fuzz build, and their fields are of the same kinds.) The
// input is written to fuzz/input.json under that root.
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "engine/camera/CameraTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/VcamTypes.h"
#include "framework/core/datastores/DatastoresTypes.h"
#include "framework/core/extensions/ExtensionsTypes.h"
#include "framework/save/SaveTypes.h"
#include "game/config/ConfigTypes.h"

namespace fuzz {

inline constexpr const char* kInputPath = "fuzz/input.json";

inline engine::Runtime& World() {
    static engine::Runtime* runtime = [] {
        Quiet();
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterCoreTypes(registry);
        engine::RegisterAssetsTypes(registry);
        engine::RegisterSceneTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterCameraTypes(registry);
        engine::RegisterVcamTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterUiTypes(registry);
        BrisvaneTools::Core::Extensions::RegisterExtensionsTypes(registry);
        BrisvaneTools::Core::DesignPatterns::RegisterDatastoresTypes(registry);
        BrisvaneTools::Core::Save::RegisterSaveTypes(registry);
        RegisterGameConfigTypes(registry);
        const std::string root = ScratchFolder() + "/assets";
        std::filesystem::copy(FUZZ_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
        engine::Assets::SetRoot(root);
        auto* runtime = new engine::Runtime();
        // The systems a game frame runs, without a window: physics, drawing into nothing, UI.
        engine::PhysicsWorld::Of(*runtime);
        runtime->AddSystem<engine::NullRenderer>();
        engine::AddUiSystems(*runtime);
        return runtime;
    }();
    return *runtime;
}

inline void WriteInput(std::string_view bytes) {
    WriteFile(engine::Assets::FullPath(kInputPath), bytes);
}

}  // namespace fuzz
