/*
 * Finds the camera that draws the picture and the level's own virtual camera, and sets what the
 * latter looks at.
 */
#include "game/match/MatchCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "framework/camera/CameraManager.h"

namespace MatchCamera {

engine::Camera* Rendering() {
    using BrisvaneTools::CameraManager::CameraManager;
    if (CameraManager* manager = CameraManager::Instance(); manager && manager->Camera())
        return manager->Camera();
    return engine::Camera::Main();
}

LevelCamera* FindLevelCamera(const engine::SceneObject& root) {
    return root.GetComponentInChildren<LevelCamera>(true);
}

void LookAt(LevelCamera* camera, engine::Transform* target) {
    // A level without a camera passes nullptr here, and the call then does nothing.
    engine::VirtualCamera* virtualCamera = camera ? camera->VirtualCamera() : nullptr;
    if (virtualCamera) virtualCamera->SetLookAt(engine::Ref<engine::Transform>(target));
}

}  // namespace MatchCamera
