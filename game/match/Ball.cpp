/*
 * Switches the match ball between two states, carried and free. AttachToPlayer makes it a
 * kinematic trigger under a figure; Detach puts it back under its first parent as a body with
 * gravity. Shots and passes call Detach before Kick, because Detach clears both the velocity and
 * the homing target. After a pass, the physics step pulls the ball towards the receiver.
 */
#include "game/match/Ball.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"
#include "game/match/Player.h"

// AttachToPlayer and Detach call this too, so they work before OnStart. Only the first call
// counts, and it has to precede their SetParent, or _baseParent would be a figure.
void Ball::Cache() {
    if (_cached) return;
    _cached = true;
    _transform = GetTransform();
    _rb = GetComponent<engine::Rigidbody>();
    _collider = GetSceneObject()->GetComponentInChildren<engine::Collider>(true);
    _baseParent = GetTransform()->GetParent();
}

void Ball::OnStart() {
    Cache();
}

engine::Transform* Ball::GetHomingTarget() const {
    return _target.Get();
}
engine::Rigidbody* Ball::GetBody() const {
    return _rb.Get();
}
engine::Collider* Ball::GetCollider() const {
    return _collider.Get();
}

void Ball::OnPhysicsStep() {
    // AttachToPlayer leaves _target set, so this check is what ends the pull once somebody carries
    // the ball.
    if (Attached) return;
    engine::Transform* target = _target.Get();
    engine::Rigidbody* rb = _rb.Get();
    if (!target || !rb) return;
    // The pull fades with the distance: a receiver 4 units away gives an acceleration of 20, at 1
    // unit it is 5.
    rb->AddRelativeForce((target->GetPosition() - rb->GetPosition()) * HomingGain,
                         engine::ForceMode::Acceleration);
}

void Ball::AttachToPlayer(Player& player) {
    Cache();
    Attached = true;
    if (engine::Rigidbody* rb = _rb.Get()) {
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
    }
    if (engine::Collider* c = _collider.Get()) c->SetTrigger(true);
    GetTransform()->SetParent(player.GetTransform(), false);
    GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    if (engine::Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(engine::Vector3::Zero());
        rb->SetAngularVelocity(engine::Vector3::Zero());
    }
    // Cancels a pending EnableColliderLater; a ball caught within 0.1 s of its release would
    // otherwise turn solid while it is carried.
    StopAllRoutines();
    if (ShootFX) ShootFX->Stop();
}

void Ball::Detach() {
    Cache();
    _target.Reset();
    Attached = false;
    GetTransform()->SetParent(_baseParent.Get(), true);
    if (engine::Rigidbody* rb = _rb.Get()) {
        rb->SetKinematic(false);
        rb->SetUseGravity(true);
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        rb->SetVelocity(engine::Vector3::Zero());
        rb->SetAngularVelocity(engine::Vector3::Zero());
    }
    // Until the routine ends the collider is still a trigger, so the ball can leave the figure
    // that released it without bumping into it.
    if (GetSceneObject()->IsActiveInHierarchy()) StartRoutine(EnableColliderLater());
}

engine::Routine Ball::EnableColliderLater() {
    co_await engine::WaitSeconds(ColliderDelaySeconds);
    if (engine::Collider* c = _collider.Get()) c->SetTrigger(false);
}

void Ball::Kick(engine::Vector3 direction, float force) {
    // A velocity change does not depend on mass: direction (1, 0, 0) with force 20 adds (20, 5,
    // 0).
    if (engine::Rigidbody* rb = _rb.Get())
        rb->AddForce(direction * force + engine::Vector3(0.0f, LiftVelocity, 0.0f),
                     engine::ForceMode::VelocityChange);
}

namespace {
engine::Vector3 Flat(engine::Vector3 v) {
    // Height is dropped before normalizing, so a higher or lower target still gets the full ground
    // speed: (3, 7, 4) becomes (0.6, 0, 0.8).
    return engine::Vector3(v.x, 0.0f, v.z).Normalized();
}
}  // namespace

void Ball::Shoot(engine::Vector3 playerPos, float force) {
    Detach();
    Kick((GetTransform()->GetPosition() - playerPos).Normalized(), force);
}

void Ball::ShootTowards(engine::Vector3 target, float force) {
    Detach();
    Kick(Flat(target - GetTransform()->GetPosition()), force);
    if (ShootFX) ShootFX->Play();
    Session::Haptics(engine::HapticPreset::LightImpact);
}

void Ball::ShootTowardsFollow(engine::Transform& target, float force) {
    Detach();
    _target = target;
    Kick(Flat(target.GetPosition() - GetTransform()->GetPosition()), force);
    Session::Haptics(engine::HapticPreset::LightImpact);
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    if (!GoalLayer.Contains(other.GetLayer())) return;
    if (CustomLevel* level = Session::Level()) level->ReportResult(true);
}

void Ball::OnDestroy() {
    Singleton<Ball>::OnDestroy();
    StopAllRoutines();
}
