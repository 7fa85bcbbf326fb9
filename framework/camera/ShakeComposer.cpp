/*
 * Attaches the composer to a runtime at most once, and after each late update hands the work to
 * the registered camera manager, or does nothing when there is none.
 */
#include "framework/camera/ShakeComposer.h"

#include "engine/core/Runtime.h"
#include "engine/vcam/CameraBrain.h"
#include "framework/camera/CameraManager.h"

namespace BrisvaneTools::CameraManager {

void ShakeComposer::AttachTo(engine::Runtime& runtime) {
    if (runtime.GetSystem<ShakeComposer>()) return;
    if (!runtime.GetSystem<engine::CameraBrainSystem>()) runtime.AddSystem<engine::CameraBrainSystem>();
    runtime.AddSystem<ShakeComposer>();
}

void ShakeComposer::OnAfterLateUpdate() {
    if (CameraManager* manager = CameraManager::Registered()) manager->ComposeShakes();
}

}  // namespace BrisvaneTools::CameraManager
