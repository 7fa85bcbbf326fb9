#pragma once
// A player of the user's team. On the board it carries a level badge and a drag handle and
// doubles its level when an equal ally is merged into it; in the match it runs towards the
// goal, goes for a loose ball near it, carries it, passes to a free teammate or shoots.
#include "engine/routine/Routine.h"
#include "game/match/Player.h"

namespace engine {
class ParticleSystem;
}
class MergerDragObject;
class PlayerHUD;

class Ally : public Player {
public:
    // Levels are powers of two up to this; a crafted save or endless merging stop here.
    static constexpr int MaxLevel = 1 << 20;
    // An ally stops this far before the goal's line.
    static constexpr float GoalStopDistance = 2.5f;
    static constexpr float ShootDelaySeconds = 0.25f;

    float safeZone = 2.0f;
    engine::Ref<engine::Transform> gfx;
    engine::Ref<engine::ParticleSystem> mergeFX;
    engine::Ref<MergerDragObject> DragObject;
    bool HaveTheBall = false;

    void Init() override;
    void SetType(PlayerTypes type, bool animate) override;
    void SetLevel(int level) override;
    void StartIA() override;
    void FetchBall() override;
    void Move() override;

    // Doubles the level (at most MaxLevel), with the merge effect and a fresh badge.
    void Merge();
    void RaiseGFXPos();
    void ResetGFXPos();
    // Off the board for good: no dragging, no badge, under the level's allies container.
    void StopDragBehavior();
    void FetchAllyForPass();
    void FetchGoal();

    bool CanHaveTheBall() const { return _canHaveTheBall; }
    PlayerHUD* GetHUD() const;

protected:
    void OnUpdate() override;

private:
    engine::Routine ShootDelay();
    void MoveGfxTo(float height);
    void RefreshBadge();

    engine::Ref<PlayerHUD> _hud;
    bool _canHaveTheBall = true;
};
