#pragma once
// The world-space badge above an ally on the board: the kind's icon on the kind's colour and
// the ally's level. It tilts towards the camera along the pitch and never turns sideways.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class Ally;

class PlayerHUD : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Text> LevelTxt;

    void OnCreate() override;
    void UpdateDisplay(const Ally& player);
    void Hide();
    // Turns the badge to face the rendering camera (each frame).
    void FaceCamera();

protected:
    void OnUpdate() override { FaceCamera(); }

private:
    engine::Ref<engine::Transform> _transform;
};
