#pragma once
// The match ball: a physics body in the level, reachable as Ball::Instance(). A figure that
// reaches it carries it (a kinematic child just in front of the figure); a pass or a shot
// releases it with an instant change of velocity, and a pass keeps pulling it towards the
// receiver until somebody takes it. Entering the goal reports the victory, once per match.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Routine.h"
#include "framework/core/singletons/Singleton.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine
class Player;

class Ball : public BrisvaneTools::Core::DesignPatterns::Singleton<Ball> {
public:
    static constexpr const char* FullTypeName = "Ball";
    // Each level brings its own ball, a child of the level root: kept across scenes it would
    // carry the whole level into the scene that is never unloaded, and the next level's ball
    // would be discarded. So the ball dies with its level; the rest is the default.
    static constexpr BrisvaneTools::Core::DesignPatterns::SingletonAttribute singletonAttribute{
        BrisvaneTools::Core::DesignPatterns::KeepAcrossScenesMode::Disable,
        BrisvaneTools::Core::DesignPatterns::MultipleInstanceMode::Ignore,
        BrisvaneTools::Core::DesignPatterns::AutoCreateMode::Enable,
        BrisvaneTools::Core::DesignPatterns::DestroyMode::Component};
    // The homing pull of a pass: this many times the distance to the receiver, as an
    // acceleration in the ball's own axes.
    static constexpr float HomingGain = 5.0f;
    static constexpr float LiftVelocity = 5.0f;
    static constexpr float ColliderDelaySeconds = 0.1f;

    engine::LayerMask GoalLayer;
    engine::Ref<engine::ParticleSystem> ShootFX;
    bool Attached = false;

    void AttachToPlayer(Player& player);
    void Detach();
    // Knocked away from playerPos (all three axes) with `force`, plus the lift.
    void Shoot(engine::Vector3 playerPos, float force);
    // Towards target on the ground plane, with the trail and a light haptic.
    void ShootTowards(engine::Vector3 target, float force);
    // A pass: towards target on the ground plane, then homing on it.
    void ShootTowardsFollow(engine::Transform& target, float force);

    engine::Transform* GetHomingTarget() const;
    engine::Rigidbody* GetBody() const;
    engine::Collider* GetCollider() const;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

protected:
    void OnPhysicsStep() override;

private:
    void Cache();
    // The velocity change of a release along `direction`, plus the lift.
    void Kick(engine::Vector3 direction, float force);
    engine::Routine EnableColliderLater();

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _baseParent;
    engine::Ref<engine::Transform> _target;
    bool _cached = false;
};
