/*
 * Drives a figure of the computer's side in two rhythms. Each update, FetchBall takes the ball if
 * it is in reach or else chooses _target, the ball or the nearest ally; each physics step, the
 * base class calls Move, which steers towards that target.
 */
#include "game/match/Opponent.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/core/extensions/Utils.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/Ball.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"

using BrisvaneTools::Core::Extensions::Utils::DistanceXZ;

void Opponent::Init() {
    // The base class has the same guard, but it only ends its own Init; without this one a second
    // call would set the statistics again.
    if (_initialized) return;
    Player::Init();
    const GameData* data = Session::Data();
    PlayerStats* stats = data ? data->OpponentStats.Get() : nullptr;
    if (!stats)
        engine::LogError("Opponent '{}': no OpponentStats in GameData; default statistics used!", GetName());
    SetStats(stats);
}

void Opponent::OnUpdate() {
    if (_iaActive) FetchBall();
}

void Opponent::FetchBall() {
    Ball* ball = Ball::Instance();
    if (!ball) return;
    const PlayerStats& stats = StatsOrDefault();
    const engine::Vector3 self = BodyPosition();
    const float d = DistanceXZ(self, ball->GetTransform()->GetPosition());
    // The smaller reach is tested first, and distances ignore height. Without a level the ball is
    // still knocked away, though no result is reported.
    if (d <= stats.BallInteractRange) {
        CustomLevel* level = Session::Level();
        // A match already decided is not decided again.
        if (level && !level->ReportResult(false)) return;
        ball->Shoot(self, KnockForce);
        FireAnimatorTrigger("Shoot");
    } else if (d <= stats.BallFocusRange) {
        _target = ball->GetTransform();
    } else {
        // Cleared first, so that an opponent who finds no ally stands still instead of chasing an
        // old target.
        _target.Reset();
        FetchClosestPlayer();
    }
}

void Opponent::FetchClosestPlayer() {
    CustomLevel* level = Session::Level();
    if (!level) return;
    const engine::Vector3 self = BodyPosition();
    // Also the limit of the search: an ally 999 or more units away is not marked. On a tie the
    // earlier ally in the list wins.
    float best = 999.0f;
    for (const engine::Ref<Ally>& ref : level->Allies) {
        Ally* ally = ref.Get();
        if (!ally) continue;
        if (const float d = DistanceXZ(self, ally->GetTransform()->GetPosition()); d < best) {
            best = d;
            _target = ally->GetTransform();
        }
    }
}

void Opponent::Move() {
    const engine::Transform* target = _target.Get();
    const engine::Vector3 body = BodyPosition();
    if (!target || DistanceXZ(body, target->GetPosition()) <= MarkingDistance) {
        SetAnimatorBool("Moving", false);
        return;
    }
    SetAnimatorBool("Moving", true);
    SteerAlong(target->GetPosition() - body);
}
