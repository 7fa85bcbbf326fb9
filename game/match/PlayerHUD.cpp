/*
 * Fills an ally's badge from GameData, icon and colour by kind, and tilts it to the rendering
 * camera on each update, using the transform cached in OnCreate.
 */
#include "game/match/PlayerHUD.h"

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/GameSession.h"
#include "game/match/MatchCamera.h"

void PlayerHUD::OnCreate() {
    _transform = GetTransform();
}

void PlayerHUD::FaceCamera() {
    const engine::Camera* camera = MatchCamera::Rendering();
    engine::Transform* self = _transform.Get();
    if (!camera || !self) return;
    // Points from the camera to the badge. Dropping x keeps any sideways angle out of the
    // rotation: badge (3, 0, 10) and camera (0, 8, 0) give (0, -8, 10).
    engine::Vector3 direction = self->GetPosition() - camera->GetTransform()->GetPosition();
    direction.x = 0.0f;
    // With the camera at the same y and z nothing is left to look along, so the old rotation
    // stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    self->SetRotation(engine::Quaternion::LookRotation(direction, engine::Vector3::Up()));
}

void PlayerHUD::UpdateDisplay(const Ally& player) {
    const GameData* data = Session::Data();
    if (engine::Image* icon = Icon.Get()) {
        const std::string* sprite = data ? data->GetIconSpriteByType(player.Type) : nullptr;
        icon->SetSpriteName(sprite ? *sprite : std::string());
        // A kind without an icon shows none, not a blank square.
        icon->SetEnabled(sprite && !sprite->empty());
    }
    if (engine::Image* background = Background.Get())
        background->SetColor(data ? data->GetColorByType(player.Type) : engine::Color::White());
    if (engine::Text* text = LevelTxt.Get()) text->SetText(fmt::format("{0}", player.Level));
}

void PlayerHUD::Hide() {
    GetSceneObject()->SetActive(false);
}
