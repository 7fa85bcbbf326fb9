#pragma once
// Base of every figure on the pitch, allies and opponents: kind, statistics and level, the
// figure's body, collider, animator and skin, and the switch of the automatic behaviour.
// While the switch is on, each physics step clears the body's velocities and calls Move, so
// the figure goes exactly where Move puts it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/config/PlayerStats.h"
#include "game/config/PlayerTypes.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class Player : public engine::Behaviour {
public:
    PlayerTypes Type = PlayerTypes::Passer;
    engine::Ref<PlayerStats> Stats;
    // 0 until Init makes it 1.
    std::int32_t Level = 0;

    void OnCreate() override { Init(); }

    // Once: caches the figure's parts; level 1 when still 0.
    virtual void Init();
    virtual void SetType(PlayerTypes type, bool animate);
    virtual void SetLevel(int level);
    // An empty reference gets the default statistics, so a figure always has some.
    virtual void SetStats(engine::Ref<PlayerStats> stats);
    virtual void StartIA();
    virtual void StopIA();
    virtual void FetchBall() {}
    virtual void Move() {}

    bool IsIAActive() const { return _iaActive; }
    bool IsInitialized() const { return _initialized; }
    // Never null: the assigned statistics, else the built-in defaults.
    const PlayerStats& StatsOrDefault() const;
    engine::Transform* GetTarget() const;
    engine::Animator* GetAnimator() const;

    // Statistics used when GameData has none for a kind (one shared instance).
    static PlayerStats& DefaultStats();

protected:
    void OnUpdate() override {}
    void OnPhysicsStep() override;

    // Turns towards `heading` (height dropped) by RotationSpeed x the fixed step and moves
    // along it at the figure's speed for one fixed step. A zero heading leaves it in place.
    void SteerAlong(engine::Vector3 heading);
    engine::Vector3 BodyPosition() const;
    engine::Quaternion BodyRotation() const;
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorFloat(const char* name, float value);
    void FireAnimatorTrigger(const char* name);

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    bool _iaActive = false;
    engine::Ref<engine::Transform> _target;
    bool _initialized = false;
};
