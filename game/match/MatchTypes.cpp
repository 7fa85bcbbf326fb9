/*
 * Describes the match classes to the engine's type registry, giving each a name, a base and its
 * fields, so that scene and template files can refer to them. Each class has its own Describe
 * overload, and RegisterMatchTypes hands them to the registry. Fields marked with RunTime() are
 * known to the registry but not serialized.
 */
#include "game/match/MatchTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MergerDragObject.h"
#include "game/match/Ally.h"
#include "game/match/Ball.h"
#include "game/match/CustomLevel.h"
#include "game/match/Opponent.h"
#include "game/match/PlayerHUD.h"

namespace {

// For state that the game fills in while it runs, such as a figure's level or the gathered lists;
// a field without this option is serialized.
engine::FieldOptions RunTime() {
    return {.serialized = false};
}

void Describe(engine::TypeBuilder<Player>& t) {
    t.Name("Player")
        .Base<engine::Behaviour>()
        .Field("Type", &Player::Type, RunTime())
        .Field("Stats", &Player::Stats, RunTime())
        .Field("Level", &Player::Level, RunTime());
}

void Describe(engine::TypeBuilder<Ally>& t) {
    t.Name("Ally")
        .Base<Player>()
        .Field("safeZone", &Ally::safeZone)
        .Field("gfx", &Ally::gfx)
        .Field("mergeFX", &Ally::mergeFX)
        .Field("DragObject", &Ally::DragObject, RunTime())
        .Field("HaveTheBall", &Ally::HaveTheBall, RunTime());
}

// Adds no fields: the statistics come from the game configuration in Opponent::Init, and the
// ranges it uses are part of them.
void Describe(engine::TypeBuilder<Opponent>& t) {
    t.Name("Opponent").Base<Player>();
}

void Describe(engine::TypeBuilder<Ball>& t) {
    // Takes the name from the class's own constant, so the two cannot drift apart.
    t.Name(Ball::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("GoalLayer", &Ball::GoalLayer)
        .Field("ShootFX", &Ball::ShootFX)
        .Field("Attached", &Ball::Attached, RunTime());
}

void Describe(engine::TypeBuilder<PlayerHUD>& t) {
    t.Name("PlayerHUD")
        .Base<engine::Behaviour>()
        .Field("Icon", &PlayerHUD::Icon)
        .Field("Background", &PlayerHUD::Background)
        .Field("LevelTxt", &PlayerHUD::LevelTxt);
}

// Only Goal and Bench are serialized, and Init logs an error when either is missing. The
// container, the camera and the lists are worked out again by Init.
void Describe(engine::TypeBuilder<CustomLevel>& t) {
    t.Name("CustomLevel")
        .Base<BrisvaneTools::LevelManager::SceneLevel>()
        .Field("Goal", &CustomLevel::Goal)
        .Field("Bench", &CustomLevel::Bench)
        .Field("AlliesContainer", &CustomLevel::AlliesContainer, RunTime())
        .Field("Camera", &CustomLevel::Camera, RunTime())
        .Field("Players", &CustomLevel::Players, RunTime())
        .Field("Allies", &CustomLevel::Allies, RunTime())
        .Field("Opponents", &CustomLevel::Opponents, RunTime())
        .Method("StartLevel", &CustomLevel::StartLevel)
        .Method("StopLevel", &CustomLevel::StopLevel, {.params = {{"victory", false}}});
}

}  // namespace

void RegisterMatchTypes(engine::TypeRegistry& registry) {
    // The template argument selects the matching Describe overload by its builder type. A new
    // class needs both an overload above and a line here.
    registry.Register<Player>(Describe);
    registry.Register<Ally>(Describe);
    registry.Register<Opponent>(Describe);
    registry.Register<Ball>(Describe);
    registry.Register<PlayerHUD>(Describe);
    registry.Register<CustomLevel>(Describe);
}
