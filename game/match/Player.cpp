/*
 * Common base of the figures on both sides: it looks up their components, holds type, level and
 * statistics, and moves the body. Between StartIA and StopIA each physics step clears the
 * velocities and calls the subclass's Move, which can pass a direction to SteerAlong. Init comes
 * first, because the component references are empty until then and the steps that need them are
 * skipped.
 */
#include "game/match/Player.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/match/GameSession.h"

void Player::Init() {
    if (_initialized) return;
    _initialized = true;
    engine::SceneObject* self = GetSceneObject();
    _transform = GetTransform();
    _rb = self->GetComponent<engine::Rigidbody>();
    _collider = self->GetComponentInChildren<engine::Collider>(true);
    _animator = self->GetComponentInChildren<engine::Animator>(true);
    _renderer = self->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    // Zero means that no level was set; a level given before Init is kept.
    if (Level == 0) Level = 1;
}

void Player::SetType(PlayerTypes type, bool animate) {
    (void)animate;
    Type = type;
    GameData* data = Session::Data();
    if (!data) {
        engine::LogError("Player '{}': no game configuration; {} keeps the default look and statistics!",
                         GetName(), PlayerTypeName(type));
        SetStats(nullptr);
        return;
    }
    // Each figure gets its own copy of the skin, so changing one figure's material leaves the
    // configuration and the other figures alone. Before Init there is no renderer and the skin is
    // skipped.
    if (const engine::Material* skin = data->GetSkinByType(type); skin && _renderer)
        _renderer->SetSharedMaterial(std::make_shared<engine::Material>(*skin));
    PlayerStats* stats = data->GetStatsByType(type);
    if (!stats)
        engine::LogError("Player '{}': GameData has no statistics for {}; default statistics used!",
                         GetName(), PlayerTypeName(type));
    SetStats(stats);
}

void Player::SetLevel(int level) {
    Level = level;
}

// An empty reference selects the defaults, so callers may pass on a failed lookup as it is.
void Player::SetStats(engine::Ref<PlayerStats> stats) {
    Stats = stats ? stats : engine::Ref<PlayerStats>(DefaultStats());
}

// Covers a figure whose statistics were not set yet or no longer exist.
const PlayerStats& Player::StatsOrDefault() const {
    const PlayerStats* stats = Stats.Get();
    return stats ? *stats : DefaultStats();
}

// One object is shared by every figure without statistics of its own, so a change to it affects
// them all.
PlayerStats& Player::DefaultStats() {
    // Kept for the whole run: figures may hold it until the process ends.
    static PlayerStats* defaults = [] {
        auto* s = new PlayerStats();
        s->SetName("DefaultPlayerStats");
        return s;
    }();
    return *defaults;
}

engine::Transform* Player::GetTarget() const {
    return _target.Get();
}

void Player::StartIA() {
    _iaActive = true;
}

void Player::StopIA() {
    _iaActive = false;
    if (engine::Collider* c = _collider.Get()) c->SetTrigger(true);
    if (engine::Rigidbody* rb = _rb.Get()) {
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
    }
    // Move no longer runs once _iaActive is false, so the running animation has to be ended here.
    SetAnimatorBool("Moving", false);
}

void Player::OnPhysicsStep() {
    if (!_iaActive) return;
    if (engine::Rigidbody* rb = _rb.Get()) {
        // Removes what collisions added since the last step, so that the figure's movement comes
        // from Move and not from drift.
        rb->SetVelocity(engine::Vector3::Zero());
        rb->SetAngularVelocity(engine::Vector3::Zero());
    }
    Move();
}

engine::Vector3 Player::BodyPosition() const {
    if (engine::Rigidbody* rb = _rb.Get()) return rb->GetPosition();
    return GetTransform()->GetPosition();
}

engine::Quaternion Player::BodyRotation() const {
    if (engine::Rigidbody* rb = _rb.Get()) return rb->GetRotation();
    return GetTransform()->GetRotation();
}

void Player::SteerAlong(engine::Vector3 heading) {
    // Keeps the figure on its ground plane and upright when the target is higher or lower.
    heading.y = 0.0f;
    // A zero heading has no direction to face. The limit is a squared length, so it stands for one
    // millionth of a unit.
    if (heading.SqrMagnitude() < 1e-12f) return;
    const PlayerStats& stats = StatsOrDefault();
    const float dt = engine::Time::FixedDeltaTime();
    engine::Transform* t = GetTransform();
    const engine::Quaternion look = engine::Quaternion::LookRotation(heading, t->Up());
    // Turns by a share of the remaining angle, so the turn slows as it nears the heading: a
    // RotationSpeed of 10 with a step of 0.02 s covers a fifth of it.
    const engine::Quaternion turned =
        engine::Quaternion::Lerp(BodyRotation(), look, stats.RotationSpeed * dt);
    // The heading is normalized, so the distance to the target does not affect the pace: a speed
    // of 4 with a step of 0.02 s moves 0.08 units.
    const engine::Vector3 moved = BodyPosition() + heading.Normalized() * stats.GetSpeed(Level) * dt;
    if (engine::Rigidbody* rb = _rb.Get()) {
        rb->MoveRotation(turned);
        rb->MovePosition(moved);
    } else {
        t->SetPositionAndRotation(moved, turned);
    }
}

// Like the two methods below, does nothing for a figure without an animator, so callers need not
// check.
void Player::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = _animator.Get()) a->SetBool(name, value);
}

void Player::SetAnimatorFloat(const char* name, float value) {
    if (engine::Animator* a = _animator.Get()) a->SetFloat(name, value);
}

void Player::FireAnimatorTrigger(const char* name) {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(name);
}

engine::Animator* Player::GetAnimator() const {
    return _animator.Get();
}
