#pragma once
// The root component of every level scene of the game (a scene level of the level framework): the goal, the
// bench, the allies' container, the level camera and the figures. It starts and stops the match, keeps the
// match's one result, and celebrates a victory with the goal's confetti.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/levels/Level.h"
#include "game/match/MatchCamera.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine
class Player;
class Ally;
class Opponent;

class CustomLevel : public BrisvaneTools::LevelManager::SceneLevel {
public:
    engine::Ref<engine::SceneObject> Goal;
    engine::Ref<engine::SceneObject> Bench;
    engine::Ref<engine::Transform> AlliesContainer;
    engine::Ref<LevelCamera> Camera;
    std::vector<engine::Ref<Player>> Players;
    std::vector<engine::Ref<Ally>> Allies;
    std::vector<engine::Ref<Opponent>> Opponents;

    // Once the level has loaded and the board was rebuilt.
    void Init();
    void StartLevel();
    void StopLevel(bool victory);
    // Gathers Allies and Players again, once they were gathered by Init.
    void UpdateAlliesList();

    // The first result of a started match wins: true when this one is it (the session is
    // told), false when the match is not running or was already decided.
    bool ReportResult(bool victory);
    bool IsMatchRunning() const { return _started && !_decided; }
    bool IsDecided() const { return _decided; }
    const std::vector<engine::Ref<engine::ParticleSystem>>& Confettis() const { return _confettisFX; }

private:
    void GatherAllies();

    std::vector<engine::Ref<engine::ParticleSystem>> _confettisFX;
    bool _gathered = false;
    bool _started = false;
    bool _decided = false;
};
