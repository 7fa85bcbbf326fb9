// The physics world in motion.
//   Poses              transforms -> Bullet before a step, Bullet -> transforms after
//   Step and pairs     the fixed step, touching pairs, trigger and collision callbacks
//   Queries            raycast
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldDetail.h"

namespace engine {

using namespace physics_detail;

namespace {

// Behaviours that hear about a collider's contacts: those on its body's object, then those
// on its own object. Snapshotted as refs, since callbacks may destroy anything.
std::vector<Ref<Behaviour>> ReceiversOf(const Collider& collider) {
    // Empty when the collider has no scene object. When the body sits on the collider's own
    // object, the first loop is skipped so no behaviour is listed twice.
    std::vector<Ref<Behaviour>> receivers;
    const SceneObject* own = collider.GetSceneObject();
    if (!own) return receivers;
    const Ref<Rigidbody> body = collider.GetAttachedRigidbody();
    const SceneObject* bodyObject = body ? body->GetSceneObject() : nullptr;
    if (bodyObject && bodyObject != own) {
        for (Behaviour* b : bodyObject->GetComponents<Behaviour>()) receivers.emplace_back(b);
    }
    for (Behaviour* b : own->GetComponents<Behaviour>()) receivers.emplace_back(b);
    return receivers;
}

// Each ref is checked again right before its call, because an earlier receiver in the same list
// may have destroyed or disabled the next one.
template <class Call>
void Deliver(const std::vector<Ref<Behaviour>>& receivers, const char* callback, Call&& call) {
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.Get();
        if (b && !b->IsDestroyed() && b->IsActiveAndEnabled())
            CallGameCode(typeid(*b), callback, [&] { call(*b); });
    }
}

}  // namespace

// ---- Poses ----

void PhysicsWorld::SyncTransforms() {
    // Bullet must not see poses change while it steps, so the call does nothing then. The
    // structure is brought up to date first because SyncPoses dereferences entry.rigid unchecked.
    if (m_stepping) return;
    RebuildStructure();
    SyncPoses();
}

// Bodies go first, then standalone collider objects. A transform counts as moved only if it
// differs from the pose last read or written here, so motion that came from Bullet itself is not
// fed back as a move.
void PhysicsWorld::SyncPoses() {
    for (auto& [serial, entry] : m_bodies) {
        const Transform* t = entry.body->GetTransform();
        const Vector3 p = t->GetPosition();
        const Quaternion q = t->GetRotation();
        const bool moved = !(p == entry.syncedPosition && q == entry.syncedRotation);
        btRigidBody& rigid = *entry.rigid;
        if (entry.body->m_isKinematic && !entry.stepped) {
            // A body just created and then put in place by code has not travelled there.
            const Vector3 target = entry.hasMoveTarget ? entry.movePosition : p;
            const Quaternion turn = entry.hasMoveTarget && entry.moveRotationSet ? entry.moveRotation : q;
            Place(rigid, ToBt(target, turn));
        } else if (entry.body->m_isKinematic) {
            // Kinematic bodies are placed where they should be at the end of the step; Bullet
            // derives the velocity that carries them there and pushes dynamic bodies with it.
            if (entry.hasMoveTarget) {
                // A move target wins over a transform change, and without a target rotation the
                // transform's rotation is used. The target stays pending until WriteBackPoses, so
                // each sync before the step, including one made by Raycast, applies it again.
                rigid.setWorldTransform(
                    ToBt(entry.movePosition, entry.moveRotationSet ? entry.moveRotation : q));
            } else if (moved) {
                rigid.setWorldTransform(ToBt(p, q));
            }
        } else if (moved) {
            Place(rigid, ToBt(p, q));
        }
        // Recorded even when a move target decided the body's pose, so the same transform change
        // is not seen again at the next sync.
        if (moved) {
            entry.syncedPosition = p;
            entry.syncedRotation = q;
        }
        // Colliders on children may move relative to the body (a lone direct shape is polled
        // by RebuildStructure instead).
        bool childMoved = false;
        if (entry.direct) {
            if (moved || entry.hasMoveTarget) RefreshAabb(*m_world, rigid);
            continue;
        }
        // Child poses are kept in body space. With an unrotated body at x = 10 and a collider at x
        // = 12 the local x is 2; if both move by 5 it stays 2 and the compound is left alone.
        const btTransform toLocal = ToBt(p, q).inverse();
        for (std::size_t i = 0; i < entry.children.size(); ++i) {
            const ColliderEntry* collider = FindCollider(entry.children[i]);
            if (!collider) continue;
            const btTransform local = toLocal * ShapeWorldPose(*collider->collider);
            const int index = static_cast<int>(i);
            if (!Near(local, entry.compound->getChildTransform(index))) {
                // The false argument puts off recomputing the compound's bounds, which is done
                // once after the loop however many children moved.
                entry.compound->updateChildTransform(index, local, false);
                childMoved = true;
            }
        }
        if (childMoved) entry.compound->recalculateLocalAabb();
        if (moved || childMoved || entry.hasMoveTarget) RefreshAabb(*m_world, rigid);
    }
    for (auto& [serial, entry] : m_colliders) {
        // Colliders without an object of their own belong to a body and were handled in the loop
        // above.
        if (!entry.object) continue;
        const btTransform pose = ShapeWorldPose(*entry.collider);
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        if (p == entry.position && q == entry.rotation) continue;
        entry.object->setWorldTransform(pose);
        entry.position = p;
        entry.rotation = q;
        RefreshAabb(*m_world, *entry.object);
    }
}

// For kinematic bodies the transform leads, so only a pending move target is written, and it is
// used up here. For dynamic bodies Bullet leads, and the rotation is normalized so rounding does
// not build up in the transform.
void PhysicsWorld::WriteBackPoses() {
    for (auto& [serial, entry] : m_bodies) {
        Transform* t = entry.body->GetTransform();
        if (entry.body->m_isKinematic) {
            if (!entry.hasMoveTarget) continue;
            const Quaternion q = entry.moveRotationSet ? entry.moveRotation : t->GetRotation();
            t->SetPositionAndRotation(entry.movePosition, q);
            entry.hasMoveTarget = false;
            entry.moveRotationSet = false;
        } else {
            const btTransform& pose = entry.rigid->getWorldTransform();
            t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
        }
        // Compare later against what the transform really holds, not what was asked of it.
        entry.syncedPosition = t->GetPosition();
        entry.syncedRotation = t->GetRotation();
    }
}

// Either pointer may be null. Calls made before the next step combine: a position from one and a
// rotation from another both apply, and for the same part the last call wins. A body not
// registered in this world is ignored.
void PhysicsWorld::SetMoveTarget(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
    BodyEntry* entry = body.m_world == this ? FindBody(body.m_serial) : nullptr;
    if (!entry) return;
    if (!entry->hasMoveTarget) {
        entry->hasMoveTarget = true;
        // Starting from the current position keeps a body in place when only a rotation is asked
        // for.
        entry->movePosition = body.GetTransform()->GetPosition();
    }
    if (position) entry->movePosition = *position;
    if (rotation) {
        entry->moveRotation = rotation->Normalized();
        entry->moveRotationSet = true;
    }
}

// The transform is set even when the body is not registered here; the rest applies to registered
// bodies only.
void PhysicsWorld::Teleport(Rigidbody& body, Vector3 position, Quaternion rotation) {
    Transform* t = body.GetTransform();
    t->SetPositionAndRotation(position, rotation);
    BodyEntry* entry = body.m_world == this ? FindBody(body.m_serial) : nullptr;
    if (!entry) return;
    // A pending move target is dropped, or the next step would carry a kinematic body away from
    // the place it was just put.
    entry->hasMoveTarget = false;
    entry->moveRotationSet = false;
    // Recording the new pose keeps the next SyncPoses from treating the jump as a fresh move.
    entry->syncedPosition = t->GetPosition();
    entry->syncedRotation = t->GetRotation();
    // Both poses at once: a teleported kinematic body gains no velocity from the jump.
    Place(*entry->rigid, ToBt(entry->syncedPosition, entry->syncedRotation));
    RefreshAabb(*m_world, *entry->rigid);
}

// ---- Step and pairs ----

void PhysicsWorld::OnFixedStep(float dt) {
    Step(dt);
}

void PhysicsWorld::Step(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative dt. The
    // flag stops a step from starting inside another.
    if (m_stepping || !(dt > 0.0f)) return;
    SyncTransforms();
    for (auto& [serial, entry] : m_bodies) {
        btRigidBody& rigid = *entry.rigid;
        if (!entry.body->m_isKinematic) {
            // Drag scales the velocity by 1 - drag * dt: drag 0.5 at dt 0.02 gives 0.99, so 10
            // becomes 9.9. Drag 60 would give -0.2; the clamp to zero stops the body instead of
            // reversing it.
            rigid.setLinearVelocity(rigid.getLinearVelocity() *
                                    std::max(0.0f, 1.0f - entry.body->m_drag * dt));
            rigid.setAngularVelocity(rigid.getAngularVelocity() *
                                     std::max(0.0f, 1.0f - entry.body->m_angularDrag * dt));
        }
        // Saved after drag but before the solver runs, because by the time contacts are reported
        // the impact has already changed the velocity.
        entry.preStepVelocity = FromBt(rigid.getLinearVelocity());
        entry.preStepPosition = FromBt(rigid.getWorldTransform().getOrigin());
    }
    m_stepping = true;
    // With zero substeps Bullet advances once by dt itself, without accumulating or interpolating
    // time, so a steady rate is up to the caller.
    m_world->stepSimulation(dt, 0, dt);
    m_stepping = false;
    for (auto& [serial, entry] : m_bodies) entry.stepped = true;
    // Transforms are written before pairs are reported, so callbacks read the poses at the end of
    // the step. The stepping flag is already cleared, so a callback may raycast.
    WriteBackPoses();
    ReportPairs();
}

namespace {
// Contact points of one solid pair. They are grouped by collider, since a single manifold of a
// compound body can hold points of several colliders.
struct PendingCollision {
    ColliderPair pair;
    std::vector<ContactPoint> contacts;  // normals towards pair.a
};
}  // namespace

// Contacts are turned into pairs, the tracker compares them with the pairs it holds, and the
// changes are dispatched as trigger exits, trigger enters, then collisions. The touching list gets
// an entry per contact point, so a pair can occur in it more than once.
void PhysicsWorld::ReportPairs() {
    std::vector<ColliderPair> touching;
    std::vector<PendingCollision> collisions;
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Predicted contacts of continuous detection lie ahead of the surfaces.
            if (point.getDistance() > manifold->getContactBreakingThreshold()) continue;
            ColliderEntry* c0 = ResolveCollider(manifold->getBody0(), point.m_index0);
            ColliderEntry* c1 = ResolveCollider(manifold->getBody1(), point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const ColliderPair pair = ColliderPair::Make(c0->serial, c1->serial, c0->trigger || c1->trigger);
            touching.push_back(pair);
            // Trigger callbacks carry no contact data, so the touching entry is all these pairs
            // need.
            if (pair.trigger) continue;
            auto it = std::find_if(collisions.begin(), collisions.end(),
                                   [&](const PendingCollision& p) { return p.pair == pair; });
            if (it == collisions.end()) it = collisions.insert(collisions.end(), PendingCollision{pair, {}});
            const Vector3 normalOnB = FromBt(point.m_normalWorldOnB);  // from body 1 towards body 0
            ContactPoint contact;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The pair's order need not match the manifold's. If body 0 has serial 7, body 1 has
            // serial 3 and pair.a is 3, the normal is flipped to point towards 3.
            contact.normal = c0->serial == pair.a ? normalOnB : -normalOnB;
            contact.separation = point.getDistance();
            it->contacts.push_back(contact);
        }
    }

    // Swept triggers have to join the list before the tracker compares it, or their enters would
    // be missed.
    SweepTriggers(touching);
    const ContactTracker::Changes changes = m_tracker.Update(std::move(touching));

    // Everything the callbacks need is copied out first: they may add, remove or destroy.
    struct CollisionEvent {
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> contacts;
    };
    std::vector<CollisionEvent> events;
    // Only new pairs produce an event; the contacts gathered for a pair that was already touching
    // are dropped.
    for (const ColliderPair& pair : changes.began) {
        if (pair.trigger) continue;
        auto pending = std::find_if(collisions.begin(), collisions.end(),
                                    [&](const PendingCollision& p) { return p.pair == pair; });
        ColliderEntry* a = FindCollider(pair.a);
        ColliderEntry* b = FindCollider(pair.b);
        if (pending == collisions.end() || !a || !b) continue;
        CollisionEvent event;
        event.a = a->ref;
        event.b = b->ref;
        // A static collider has body serial 0. Serials start at 1, so no body is found and the
        // event keeps an empty ref and the default velocity.
        if (BodyEntry* body = FindBody(a->bodySerial)) {
            event.bodyA = body->ref;
            event.velocityA = body->preStepVelocity;
        }
        if (BodyEntry* body = FindBody(b->bodySerial)) {
            event.bodyB = body->ref;
            event.velocityB = body->preStepVelocity;
        }
        event.contacts = std::move(pending->contacts);
        events.push_back(std::move(event));
    }

    std::vector<ColliderPair> exits;
    std::vector<ColliderPair> enters;
    // Solid pairs that ended are passed over: only triggers have an exit callback.
    for (const ColliderPair& pair : changes.ended) {
        if (pair.trigger) exits.push_back(pair);
    }
    for (const ColliderPair& pair : changes.began) {
        if (pair.trigger) enters.push_back(pair);
    }
    DispatchPairs(exits, false);
    DispatchPairs(enters, true);

    for (CollisionEvent& event : events) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        // An earlier callback may have destroyed either collider; the event is then dropped for
        // both sides.
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        Collision forA;
        forA.collider = event.b;
        forA.rigidbody = event.bodyB;
        // The other side's velocity minus one's own. If A moves at 5 along x into a resting B, A
        // is told -5 and B is told 5.
        forA.relativeVelocity = event.velocityB - event.velocityA;
        Collision forB;
        forB.collider = event.a;
        forB.rigidbody = event.bodyA;
        forB.relativeVelocity = event.velocityA - event.velocityB;
        // Taken by value so it can be turned round for B. Each side thus gets a normal pointing
        // towards itself and finds its own collider in thisCollider.
        for (ContactPoint contact : event.contacts) {
            contact.thisCollider = event.a;
            contact.otherCollider = event.b;
            forA.contacts.push_back(contact);
            contact.normal = -contact.normal;
            contact.thisCollider = event.b;
            contact.otherCollider = event.a;
            forB.contacts.push_back(contact);
        }
        // Both lists are gathered before the first call, so what A's callbacks do to the colliders
        // does not change whom B's side addresses.
        const auto receiversA = ReceiversOf(*a);
        const auto receiversB = ReceiversOf(*b);
        Deliver(receiversA, "OnCollisionEnter", [&](Behaviour& r) { r.OnCollisionEnter(forA); });
        Deliver(receiversB, "OnCollisionEnter", [&](Behaviour& r) { r.OnCollisionEnter(forB); });
    }
}

// Discrete tests only see where a body is at the start of each step, so a fast ball could
// skip a thin goal trigger; continuous bodies also sweep their motion against triggers. A trigger
// passed in one step is entered in that step and exited in the next.
void PhysicsWorld::SweepTriggers(std::vector<ColliderPair>& touching) {
    for (auto& [serial, entry] : m_bodies) {
        const btRigidBody& rigid = *entry.rigid;
        // A motion threshold of zero means continuous detection is off for the body, and a body
        // without colliders has nothing to name in a pair.
        if (entry.body->m_isKinematic || entry.children.empty() || rigid.getCcdMotionThreshold() <= 0.0f)
            continue;
        const btVector3 from = ToBt(entry.preStepPosition);
        const btVector3 to = rigid.getWorldTransform().getOrigin();
        // Squared lengths are compared: with a threshold of 0.5, a move of 0.4 gives 0.16 against
        // 0.25 and is not swept.
        if ((to - from).length2() <= rigid.getCcdSquareMotionThreshold()) continue;
        btSphereShape sphere(rigid.getCcdSweptSphereRadius());
        TriggerSweep sweep(entry.info);
        m_world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), sweep);
        for (std::uint32_t trigger : sweep.hits) {
            // The sphere stands for the whole body and does not tell which child passed through,
            // so the first collider is named in the pair.
            touching.push_back(ColliderPair::Make(entry.children.front(), trigger, true));
        }
    }
}

// Both sides of a pair are told, first a about b, then b about a.
void PhysicsWorld::DispatchPairs(const std::vector<ColliderPair>& pairs, bool enter) {
    // Resolve every collider before the first callback, which may forget some of them.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> sides;
    sides.reserve(pairs.size());
    for (const ColliderPair& pair : pairs) {
        // Looked up among the known colliders rather than the registered ones, so a removed
        // collider still gets its exits.
        auto a = m_known.find(pair.a);
        auto b = m_known.find(pair.b);
        if (a != m_known.end() && b != m_known.end()) sides.emplace_back(a->second, b->second);
    }
    for (const auto& [refA, refB] : sides) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? refA : refB).Get();
            Collider* other = (side == 0 ? refB : refA).Get();
            // A collider destroyed by an earlier callback still resolves until its memory goes: it
            // may leave a pair (its exit), never enter one.
            if (!self || !other || (enter && (self->IsDestroyed() || other->IsDestroyed()))) break;
            const auto receivers = ReceiversOf(*self);
            const Ref<Collider> otherRef(other);
            Deliver(receivers, enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Behaviour& r) {
                Collider* o = otherRef.Get();
                // Checked for each receiver, since the one before it may have destroyed the other
                // collider.
                if (!o || (enter && o->IsDestroyed())) return;
                if (enter) {
                    r.OnTriggerEnter(*o);
                } else {
                    r.OnTriggerExit(*o);
                }
            });
        }
    }
}

// ---- Queries ----

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool queryTriggers) {
    // Cleared first, so every false return leaves a default hit rather than an old result.
    hit = RaycastHit{};
    if (m_stepping) return false;
    const Vector3 direction = ray.direction.Normalized();
    // Bullet's single precision gets coarse far out; nothing in a scene lies further.
    const float length = std::min(maxDistance, 1e5f);
    // Zero, negative and NaN distances all fail this test. An infinite maxDistance has already
    // been cut to the limit above.
    if (!(length > 0.0f) || direction == Vector3::Zero()) return false;
    // Lets the ray see objects that code has moved since the last step.
    SyncTransforms();
    // The lambda hands the private ResolveCollider to the callback type, which could not name it.
    auto resolve = [this](const btCollisionObject* object, int child) {
        return ResolveCollider(object, child);
    };
    NearestRay<decltype(resolve)> callback(resolve, mask, queryTriggers);
    m_world->rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), callback);
    if (!callback.hasHit()) return false;
    const ColliderEntry* entry = FindCollider(callback.serial);
    if (!entry) return false;
    // Bullet reports the hit as a fraction of the ray: 0.2 of a length of 50 is a distance of 10.
    // This works as a distance because the direction is normalized.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    hit.collider = entry->ref;
    if (const BodyEntry* body = FindBody(entry->bodySerial)) hit.rigidbody = body->ref;
    return true;
}

}  // namespace engine
