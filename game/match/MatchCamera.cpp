#include "game/match/MatchCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"

namespace MatchCamera {

engine::Camera* Rendering() {
    return engine::Camera::Main();
}

LevelCamera* FindLevelCamera(const engine::SceneObject& root) {
    return root.GetComponentInChildren<LevelCamera>(true);
}

void LookAt(LevelCamera* camera, engine::Transform* target) {
    if (camera) camera->SetLookAt(engine::Ref<engine::Transform>(target));
}

}  // namespace MatchCamera
