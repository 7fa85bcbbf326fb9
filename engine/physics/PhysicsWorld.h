#pragma once
// The physics world of one runtime: a Bullet world stepped once per fixed step.
//
//   Registration     colliders and bodies join while enabled in an active object
//   Sync             scene transforms -> bodies before each step and each query
//   Step             drag, world step, poses -> transforms, touching pairs -> callbacks
//   Queries          raycast against colliders with a layer mask
//
// Bodies and colliders are kept in maps ordered by registration serial, so stepping, pair
// reporting and callback order are the same on every run. Callbacks are dispatched after the
// Bullet step has returned, from data, so a callback never changes the world mid-step.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Runtime;

class PhysicsWorld : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a runtime, added on first use.
    static PhysicsWorld& Of(Runtime& runtime);
    // The world of the current runtime, or nullptr when no runtime runs.
    static PhysicsWorld* Current();

    Vector3 GetGravity() const { return m_gravity; }
    void SetGravity(Vector3 gravity);

    // The layer collision matrix: every pair of layers collides until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Nearest collider hit along the ray within maxDistance whose layer is in the mask;
    // triggers count only when queryTriggers is set.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, bool queryTriggers);

    // One step of dt seconds and its callbacks (OnFixedStep calls it).
    void Step(float dt);
    // Applies transform changes made by code to the bodies and colliders now.
    void SyncTransforms();

    void OnFixedStep(float dt) override;

    // Colliders and bodies currently in the world (diagnostics and tests).
    std::size_t ColliderCount() const { return m_colliders.size(); }
    std::size_t BodyCount() const { return m_bodies.size(); }

    // Internal data the Bullet callbacks read; public only so they can name it.
    enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };
    struct ProxyInfo {
        std::uint32_t colliderSerial = 0;  // standalone collider objects
        std::uint32_t bodySerial = 0;      // the body it is or moves with; 0 when static
        int layer = 0;
        Motion motion = Motion::Static;
        bool trigger = false;
        bool isBody = false;
        bool empty = false;  // a body without solid colliders touches nothing
        PhysicsWorld* world = nullptr;
    };

private:
    friend class Collider;
    friend class Rigidbody;

    struct BodyEntry;
    struct ColliderEntry {
        Ref<Collider> ref;
        Collider* collider = nullptr;  // valid while registered (the collider unregisters itself)
        std::uint32_t serial = 0;
        std::uint32_t bodySerial = 0;  // attached body as built
        int childIndex = -1;           // index in the body's compound, -1 when standalone
        bool trigger = false;          // as built
        int layer = 0;                 // as built
        Vector3 scale;                 // as built
        bool dirty = true;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // standalone (static or trigger) only
        ProxyInfo info;
        Vector3 position;  // standalone pose as last applied
        Quaternion rotation;
    };
    struct BodyEntry {
        Ref<Rigidbody> ref;
        Rigidbody* body = nullptr;  // valid while registered
        std::uint32_t serial = 0;
        bool dirty = true;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
        std::vector<std::uint32_t> children;  // collider serials by compound index
        bool direct = false;                  // the one child shape is the body's shape (no compound)
        ProxyInfo info;
        Vector3 syncedPosition;  // transform pose as last read or written by the world
        Quaternion syncedRotation;
        Vector3 preStepVelocity;  // for the relative velocity of collisions found in the step
        Vector3 preStepPosition;  // start of the step's motion, for swept trigger tests
        bool stepped = false;     // until its first step a kinematic body is placed, not swept
        bool hasMoveTarget = false;
        Vector3 movePosition;
        Quaternion moveRotation;
        bool moveRotationSet = false;
    };

    // Registration (components call these). A removed collider stays known by its serial, so
    // its pairs end at the next step with trigger exits; Forget ends them at once (with exits
    // when dispatch is set) and drops the collider for good.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider, bool dispatch);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void MarkDirty(Collider& collider);
    // Body settings that change its Bullet flags take effect at once.
    void ApplyBodySettings(Rigidbody& body);
    void SetMoveTarget(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    void Teleport(Rigidbody& body, Vector3 position, Quaternion rotation);

    std::uint32_t AttachedSerial(const Collider& collider) const;
    void RebuildStructure();
    void RebuildCollider(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void ClearCompound(BodyEntry& entry);
    void RemoveFromWorld(btCollisionObject* object);
    void UpdateBodyFlags(BodyEntry& entry);
    void SyncPoses();
    void WriteBackPoses();
    void ReportPairs();
    // Triggers that fast continuous bodies passed through within the step.
    void SweepTriggers(std::vector<ColliderPair>& touching);
    void DispatchPairs(const std::vector<ColliderPair>& pairs, bool enter);
    ColliderEntry* FindCollider(std::uint32_t serial);
    BodyEntry* FindBody(std::uint32_t serial);
    // The collider behind a Bullet object (and compound child index), or nullptr.
    ColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex);

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::map<std::uint32_t, ColliderEntry> m_colliders;
    std::map<std::uint32_t, Ref<Collider>> m_known;  // every serial handed out and not forgotten
    std::map<std::uint32_t, BodyEntry> m_bodies;
    std::uint32_t m_nextSerial = 1;
    bool m_stepping = false;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t m_layerMatrix[Layers::Count];  // bit j of row i: layers i and j collide
    ContactTracker m_tracker;
};

}  // namespace engine
