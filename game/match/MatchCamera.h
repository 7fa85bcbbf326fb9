#pragma once
// The cameras the board and the match look through: the rendering camera (projections of
// the drag handle, the badges' facing) and the level's virtual camera (its look-at target).
#include "engine/vcam/VirtualCamera.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// The kind of virtual camera a level holds.
using LevelCamera = engine::VirtualCamera;

namespace MatchCamera {
// The camera the game renders through, or nullptr.
engine::Camera* Rendering();
// The first level camera under `root`, inactive ones included, or nullptr.
LevelCamera* FindLevelCamera(const engine::SceneObject& root);
// Sets (or with nullptr clears) where the level camera looks.
void LookAt(LevelCamera* camera, engine::Transform* target);
}  // namespace MatchCamera
