/*
 * Runs an ally from its time on the board to its play in the match. On the board it keeps level,
 * badge and effects in step; StartIA then takes it off its slot and switches the drag handle off.
 * From then on an update either looks for the ball or, while carrying it, tries a pass first and a
 * shot at goal second. FetchBall and the shots hand over through HaveTheBall, _target and
 * _canHaveTheBall, and Move steers by _target.
 */
#include "game/match/Ally.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "framework/core/extensions/TweenX.h"
#include "framework/core/extensions/Utils.h"
#include "game/board/MergerDragObject.h"
#include "game/match/Ball.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"
#include "game/match/Opponent.h"
#include "game/match/PlayerHUD.h"

using BrisvaneTools::Core::Extensions::Utils::DistanceXZ;

void Ally::Init() {
    if (_initialized) return;
    Player::Init();
    DragObject = GetComponent<MergerDragObject>();
    _hud = GetSceneObject()->GetComponentInChildren<PlayerHUD>(true);
    _canHaveTheBall = true;
}

PlayerHUD* Ally::GetHUD() const {
    return _hud.Get();
}

void Ally::RefreshBadge() {
    if (PlayerHUD* hud = _hud.Get()) hud->UpdateDisplay(*this);
}

void Ally::SetType(PlayerTypes type, bool animate) {
    Player::SetType(type, animate);
    RefreshBadge();
    if (animate && mergeFX) mergeFX->Play();
}

void Ally::SetLevel(int level) {
    Player::SetLevel(level);
    RefreshBadge();
}

void Ally::Merge() {
    // Doubles the level but stops at the cap, and tests before multiplying so the result never
    // passes it. With a cap of 16, for instance, 4 becomes 8, and 8 or more becomes 16.
    Level = Level >= MaxLevel / 2 ? MaxLevel : Level * 2;
    if (mergeFX) mergeFX->Play();
    RefreshBadge();
}

void Ally::MoveGfxTo(float height) {
    engine::Transform* g = gfx.Get();
    if (!g) return;
    BrisvaneTools::Core::Extensions::Utils::ResetTween(*g);
    engine::Tweens::LocalMoveY(*g, height, 0.1f);
}

void Ally::RaiseGFXPos() {
    MoveGfxTo(1.0f);
}
void Ally::ResetGFXPos() {
    MoveGfxTo(0.0f);
}

void Ally::StartIA() {
    Player::StartIA();
    StopDragBehavior();
}

void Ally::StopDragBehavior() {
    if (MergerDragObject* drag = DragObject.Get()) drag->Disable();
    if (PlayerHUD* hud = _hud.Get()) hud->Hide();
    CustomLevel* level = Session::Level();
    // Moves the ally out from under its slot, so that it no longer depends on the board's objects
    // for its parent.
    if (engine::Transform* container = level ? level->AlliesContainer.Get() : nullptr)
        GetTransform()->SetParent(container, true);
}

void Ally::OnUpdate() {
    if (!_iaActive) return;
    if (HaveTheBall)
        FetchAllyForPass();
    else
        FetchBall();
}

void Ally::FetchBall() {
    Ball* ball = Ball::Instance();
    if (!ball) return;
    const PlayerStats& stats = StatsOrDefault();
    const float d = DistanceXZ(BodyPosition(), ball->GetTransform()->GetPosition());
    // Free to take only if nobody holds the ball and this ally's own delay after a shot is over.
    const bool loose = !ball->Attached && _canHaveTheBall;
    if (d <= stats.BallInteractRange && loose) {
        ball->AttachToPlayer(*this);
        HaveTheBall = true;
        _target.Reset();
    } else if (d <= stats.BallFocusRange && loose) {
        HaveTheBall = false;
        _target = ball->GetTransform();
    } else {
        // Without a target Move runs straight forward, so an ally out of focus range keeps
        // advancing.
        _target.Reset();
    }
}

void Ally::FetchAllyForPass() {
    CustomLevel* level = Session::Level();
    Ball* ball = Ball::Instance();
    if (!level || !ball) return;
    const PlayerStats& stats = StatsOrDefault();
    const engine::Vector3 self = BodyPosition();

    // The opponent nearest to the carrier: the same for every candidate.
    float pressure = 999.0f;
    engine::Vector3 nearest = engine::Vector3::Zero();
    for (const engine::Ref<Opponent>& ref : level->Opponents) {
        const Opponent* o = ref.Get();
        if (!o) continue;
        const engine::Vector3 p = o->GetTransform()->GetPosition();
        if (const float d = DistanceXZ(self, p); d < pressure) {
            pressure = d;
            nearest = p;
        }
    }
    // Under pressure a pass may also go sideways or back; otherwise the receiver must be further
    // along z than the carrier.
    const bool pressed = pressure <= safeZone;

    for (const engine::Ref<Ally>& ref : level->Allies) {
        Ally* candidate = ref.Get();
        if (!candidate || candidate == this) continue;
        const engine::Vector3 c = candidate->GetTransform()->GetPosition();
        const bool inRange = DistanceXZ(self, c) <= stats.GetPassRange(Level);
        // Measured from the one opponent found above, the nearest to the carrier, not from the one
        // nearest to the candidate.
        const bool free = DistanceXZ(nearest, c) > safeZone;
        const bool ahead = c.z > self.z;
        if (!inRange || !free || !(ahead || pressed)) continue;
        // The first ally in list order that passes the tests gets the ball, not the closest or
        // best placed. Clearing the flag sends the next update to FetchBall, where ShootDelay
        // keeps the passer from taking the ball straight back.
        HaveTheBall = false;
        ball->ShootTowardsFollow(*candidate->GetTransform(), stats.GetPassForce(Level));
        FireAnimatorTrigger("Shoot");
        StartRoutine(ShootDelay());
        return;
    }
    FetchGoal();
}

void Ally::FetchGoal() {
    CustomLevel* level = Session::Level();
    Ball* ball = Ball::Instance();
    engine::SceneObject* goal = level ? level->Goal.Get() : nullptr;
    if (!goal || !ball) return;
    const PlayerStats& stats = StatsOrDefault();
    const engine::Vector3 goalPosition = goal->GetTransform()->GetPosition();
    // Too far out, the ally simply keeps the ball, and the next update tries a pass and then the
    // goal again.
    if (DistanceXZ(BodyPosition(), goalPosition) > stats.GetShootRange(Level)) return;
    HaveTheBall = false;
    ball->ShootTowards(goalPosition, stats.GetShootForce(Level));
    FireAnimatorTrigger("Shoot");
    StartRoutine(ShootDelay());
}

void Ally::Move() {
    CustomLevel* level = Session::Level();
    engine::SceneObject* goal = level ? level->Goal.Get() : nullptr;
    const engine::Vector3 body = BodyPosition();
    // Only z is compared: with the goal at z = 40 and a stop distance of 2, the ally would halt
    // from z = 38 on, wherever it is across the pitch.
    if (goal && body.z >= goal->GetTransform()->GetPosition().z - GoalStopDistance) {
        SetAnimatorBool("Moving", false);
        return;
    }
    SetAnimatorFloat("Speed", StatsOrDefault().GetSpeed(Level) < 3.0f ? 1.0f : 2.0f);
    SetAnimatorBool("Moving", true);
    const engine::Transform* target = _target.Get();
    SteerAlong(target ? target->GetPosition() - body : engine::Vector3::Forward());
}

engine::Routine Ally::ShootDelay() {
    // Blocks only this ally; others may take the ball during the wait.
    _canHaveTheBall = false;
    co_await engine::WaitSeconds(ShootDelaySeconds);
    _canHaveTheBall = true;
}
