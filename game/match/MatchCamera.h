#pragma once
// The cameras the board and the match look through: the camera manager's rendering camera
// (projections of the drag handle, the badges' facing) and the level's managed virtual
// camera (its look-at target).
#include "framework/camera/ManagedCameras.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

// The kind of camera a level holds.
using LevelCamera = BrisvaneTools::CameraManager::ManagedVirtualCamera;

namespace MatchCamera {
// The camera manager's camera; the main camera when no manager has one; else nullptr.
engine::Camera* Rendering();
// The first level camera under `root`, inactive ones included (a managed camera switches
// its object off at creation), or nullptr.
LevelCamera* FindLevelCamera(const engine::SceneObject& root);
// Sets (or with nullptr clears) where the level camera's virtual camera looks.
void LookAt(LevelCamera* camera, engine::Transform* target);
}  // namespace MatchCamera
