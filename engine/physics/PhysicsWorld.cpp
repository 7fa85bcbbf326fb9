// The physics world: life, registration and the structure rebuilt from the components.
//   Life               construction, lookup on a runtime, gravity, layer matrix
//   Registration       Add / Remove / Forget of colliders and bodies
//   Structure          shapes, compounds and body flags rebuilt from the components
// Stepping, pair reporting and queries are in PhysicsWorldStep.cpp.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldDetail.h"

namespace engine {

using namespace physics_detail;

// ---- Life ----

PhysicsWorld::PhysicsWorld() {
    // One row of bits for each layer; all bits set means that every layer collides with every
    // other until IgnoreLayerCollision clears some.
    for (std::uint32_t& row : m_layerMatrix) row = 0xFFFFFFFFu;
    // Bullet's default pools (4096 manifolds and algorithms, touched page by page at start-up)
    // serve thousands of bodies; a match has tens. Beyond the pools Bullet allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Bullet keeps plain pointers to these four parts, so they have to outlive the world; the
    // destructor resets m_world explicitly for that reason.
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_configuration.get());
    m_filter = std::make_unique<PairFilter>();
    // Installed while the world is still empty, so no pair is formed without passing the filter.
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    m_world->setGravity(ToBt(m_gravity));
    // Process-wide in Bullet; every world here combines materials the same way.
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
}

PhysicsWorld::~PhysicsWorld() {
    // Objects leave the Bullet world while they and their shapes still exist. Only then are the
    // components' back pointers cleared and the entries destroyed.
    for (auto& [serial, entry] : m_colliders) {
        if (entry.object) RemoveFromWorld(entry.object.get());
    }
    for (auto& [serial, entry] : m_bodies) {
        RemoveFromWorld(entry.rigid.get());
        if (Rigidbody* body = entry.ref.Get()) {
            body->m_world = nullptr;
            body->m_body = nullptr;
        }
    }
    // m_known also lists disabled colliders, which have no entry in m_colliders but still point to
    // this world.
    for (auto& [serial, ref] : m_known) {
        if (Collider* collider = ref.Get()) {
            collider->m_world = nullptr;
            collider->m_serial = 0;
        }
    }
    // Bodies go before colliders, because their compounds point at shapes that the collider
    // entries own.
    m_bodies.clear();
    m_colliders.clear();
    m_world.reset();
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    if (PhysicsWorld* world = runtime.GetSystem<PhysicsWorld>()) return *world;
    return runtime.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_gravity = gravity;
    // Bullet passes the new value to the bodies it holds, except those flagged with
    // BT_DISABLE_WORLD_GRAVITY. A body that is out of the world at this moment gets it when it is
    // added again.
    m_world->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
        LogError("Physics::IgnoreLayerCollision: layers {} and {} must be 0..31", layerA, layerB);
        return;
    }
    const auto a = static_cast<std::uint32_t>(layerA);
    const auto b = static_cast<std::uint32_t>(layerB);
    // Both rows change together to keep the matrix symmetric: ignoring layers 0 and 8 clears bit 8
    // in row 0 and bit 0 in row 8. LayersCollide relies on this and reads one row only.
    if (ignore) {
        m_layerMatrix[a] &= ~(1u << b);
        m_layerMatrix[b] &= ~(1u << a);
    } else {
        m_layerMatrix[a] |= 1u << b;
        m_layerMatrix[b] |= 1u << a;
    }
    // Pairs Bullet already holds were filtered under the old matrix.
    for (auto& [serial, entry] : m_colliders) entry.dirty = true;
    for (auto& [serial, entry] : m_bodies) entry.dirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // The index wraps instead of being refused, so 32 is read as layer 0 and the shift below stays
    // under 32.
    const auto a = static_cast<std::uint32_t>(layerA) & 31u;
    const auto b = static_cast<std::uint32_t>(layerB) & 31u;
    return ((m_layerMatrix[a] >> b) & 1u) != 0;
}

// ---- Registration ----

void PhysicsWorld::Add(Collider& collider) {
    // A collider belongs to one world at a time; the former world drops it without callbacks
    // before this one takes over.
    if (collider.m_world && collider.m_world != this) collider.m_world->Forget(collider, false);
    // A collider that was only disabled still has its serial and keeps it, so pairs in the tracker
    // go on naming the same collider.
    if (collider.m_world != this) {
        collider.m_world = this;
        collider.m_serial = m_nextSerial++;
        m_known[collider.m_serial] = Ref<Collider>(collider);
    }
    auto [it, inserted] = m_colliders.try_emplace(collider.m_serial);
    // Already active here; the existing entry keeps its shape and its place in a compound.
    if (!inserted) return;
    ColliderEntry& entry = it->second;
    entry.ref = Ref<Collider>(collider);
    entry.collider = &collider;
    entry.serial = collider.m_serial;
    // No shape exists yet. The dirty mark makes the next RebuildStructure build it.
    entry.dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_world != this) return;
    auto it = m_colliders.find(collider.m_serial);
    if (it == m_colliders.end()) return;
    ColliderEntry& entry = it->second;
    // Its shape may sit in a compound; take the compound apart before the shape goes.
    if (entry.childIndex >= 0) {
        if (BodyEntry* body = FindBody(entry.bodySerial)) ClearCompound(*body);
    }
    if (entry.object) RemoveFromWorld(entry.object.get());
    m_colliders.erase(it);
}

void PhysicsWorld::Forget(Collider& collider, bool dispatch) {
    if (collider.m_world != this) return;
    // Remove takes only the active entry away. The serial and the m_known record outlast it, and
    // they are dropped at the end of this method, after the exits have been dispatched.
    Remove(collider);
    const std::uint32_t serial = collider.m_serial;
    std::vector<ColliderPair> ended = m_tracker.Remove(serial);
    // A runtime tearing down its scenes owes nobody an exit.
    const Runtime* runtime = Runtime::Current();
    if (dispatch && runtime && !runtime->IsQuitting()) {
        // Only trigger pairs have an exit callback, so solid contacts end silently.
        std::erase_if(ended, [](const ColliderPair& p) { return !p.trigger; });
        DispatchPairs(ended, false);
    }
    m_known.erase(serial);
    collider.m_world = nullptr;
    collider.m_serial = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
    // Adding a body twice changes nothing. One that comes from another world is removed there
    // first, which also stores its velocities in the component.
    if (body.m_world == this) return;
    if (body.m_world) body.m_world->Remove(body);
    // Bodies and colliders draw from the same counter, so a serial is not shared between the two
    // kinds.
    const std::uint32_t serial = m_nextSerial++;
    BodyEntry& entry = m_bodies[serial];
    entry.ref = Ref<Rigidbody>(body);
    entry.body = &body;
    entry.serial = serial;
    entry.compound = std::make_unique<btCompoundShape>();
    // Mass 0 is only a start value; UpdateBodyFlags below sets the real mass, inertia and flags.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.compound.get());
    entry.rigid = std::make_unique<btRigidBody>(info);
    entry.info.bodySerial = serial;
    entry.info.isBody = true;
    entry.info.empty = true;
    entry.info.world = this;
    entry.info.layer = body.GetSceneObject() ? body.GetSceneObject()->GetLayer() : 0;
    // Bullet keeps this address, so the entry must stay where it is in memory for as long as the
    // rigid body exists.
    entry.rigid->setUserPointer(&entry.info);
    const Transform* t = body.GetTransform();
    entry.syncedPosition = t->GetPosition();
    entry.syncedRotation = t->GetRotation();
    Place(*entry.rigid, ToBt(entry.syncedPosition, entry.syncedRotation));
    body.m_world = this;
    body.m_body = entry.rigid.get();
    body.m_serial = serial;
    UpdateBodyFlags(entry);
    // Hands over the velocities held by the component, so a body that was removed and added again
    // goes on at its old speed.
    entry.rigid->setLinearVelocity(ToBt(body.m_velocity));
    entry.rigid->setAngularVelocity(ToBt(body.m_angularVelocity));
    entry.dirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.m_world != this) return;
    auto it = m_bodies.find(body.m_serial);
    if (it != m_bodies.end()) {
        BodyEntry& entry = it->second;
        // Read back before the Bullet body is destroyed; a later Add starts from these values.
        body.m_velocity = FromBt(entry.rigid->getLinearVelocity());
        body.m_angularVelocity = FromBt(entry.rigid->getAngularVelocity());
        ClearCompound(entry);
        RemoveFromWorld(entry.rigid.get());
        // Its colliders turn static (or join another body) at the next sync.
        for (auto& [serial, collider] : m_colliders) {
            if (collider.bodySerial == entry.serial) collider.dirty = true;
        }
        m_bodies.erase(it);
    }
    body.m_world = nullptr;
    body.m_body = nullptr;
    body.m_serial = 0;
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (collider.m_world != this) return;
    // A disabled collider has no entry to mark. Nothing is lost, since Add creates a dirty one
    // when it is enabled again.
    if (ColliderEntry* entry = FindCollider(collider.m_serial)) entry->dirty = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    // Takes effect at once, without waiting for the next rebuild, and leaves the shapes alone.
    if (BodyEntry* entry = body.m_world == this ? FindBody(body.m_serial) : nullptr) UpdateBodyFlags(*entry);
}

PhysicsWorld::ColliderEntry* PhysicsWorld::FindCollider(std::uint32_t serial) {
    auto it = m_colliders.find(serial);
    return it == m_colliders.end() ? nullptr : &it->second;
}

PhysicsWorld::BodyEntry* PhysicsWorld::FindBody(std::uint32_t serial) {
    auto it = m_bodies.find(serial);
    return it == m_bodies.end() ? nullptr : &it->second;
}

PhysicsWorld::ColliderEntry* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    const ProxyInfo* info = InfoOf(object);
    if (!info) return nullptr;
    if (!info->isBody) return FindCollider(info->colliderSerial);
    BodyEntry* body = FindBody(info->bodySerial);
    if (!body || body->children.empty()) return nullptr;
    // Bullet gives no usable child index for a body whose lone shape is used directly. Index 0
    // then names that one collider.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) childIndex = 0;
    return FindCollider(body->children[static_cast<std::size_t>(childIndex)]);
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject* object) {
    // The broadphase handle exists only while the object is in the world, so removing an object
    // twice does no harm. Other methods here depend on that.
    if (!object || !object->getBroadphaseHandle()) return;
    if (btRigidBody* rigid = btRigidBody::upcast(object)) {
        m_world->removeRigidBody(rigid);
    } else {
        m_world->removeCollisionObject(object);
    }
}

// ---- Structure ----

std::uint32_t PhysicsWorld::AttachedSerial(const Collider& collider) const {
    const SceneObject* object = collider.GetSceneObject();
    const Rigidbody* body = object ? object->GetComponentInParent<Rigidbody>(true) : nullptr;
    // 0 stands for no body. A Rigidbody that is not registered in this world counts as none, so
    // its colliders are treated as static until it is added.
    return body && body->m_world == this ? body->m_serial : 0;
}

// Works in four passes whose order matters. The first finds what changed and spreads the dirty
// mark to the bodies concerned. Then dirty bodies let go of their child shapes, because the third
// pass replaces shapes and would leave a compound pointing at destroyed ones. Last, the bodies
// collect the new shapes. Entries without a change are left alone.
void PhysicsWorld::RebuildStructure() {
    // Poll what components change without telling: parents, layers, scale.
    for (auto& [serial, entry] : m_colliders) {
        const Collider& collider = *entry.collider;
        const std::uint32_t attached = AttachedSerial(collider);
        const bool changed = entry.dirty || attached != entry.bodySerial ||
                             collider.IsTrigger() != entry.trigger || collider.GetLayer() != entry.layer ||
                             !Near(collider.GetTransform()->GetLossyScale(), entry.scale);
        if (!changed) continue;
        entry.dirty = true;
        // The body it is leaving has to be rebuilt as well as the one it joins. A collider moved
        // from one body to another marks both.
        if (entry.childIndex >= 0) {
            if (BodyEntry* body = FindBody(entry.bodySerial)) body->dirty = true;
        }
        // A trigger is not part of a compound, so attaching one does not make the body dirty.
        if (attached != 0 && !collider.IsTrigger()) {
            if (BodyEntry* body = FindBody(attached)) body->dirty = true;
        }
    }
    for (auto& [serial, entry] : m_bodies) {
        const SceneObject* object = entry.body->GetSceneObject();
        if (object && object->GetLayer() != entry.info.layer) entry.dirty = true;
        // A lone shape used directly must still sit at the body's origin.
        if (entry.direct && !entry.dirty && !entry.children.empty()) {
            const ColliderEntry* child = FindCollider(entry.children[0]);
            // The inverse body pose times the shape's world pose is the shape's pose as seen from
            // the body; identity means the two coincide.
            if (child && !Near(ObjectPose(*entry.body).inverse() * ShapeWorldPose(*child->collider),
                               btTransform::getIdentity())) {
                entry.dirty = true;
            }
        }
    }
    for (auto& [serial, entry] : m_bodies) {
        if (entry.dirty) ClearCompound(entry);
    }
    for (auto& [serial, entry] : m_colliders) {
        if (entry.dirty) RebuildCollider(entry);
    }
    for (auto& [serial, entry] : m_bodies) {
        if (entry.dirty) RebuildBody(entry);
    }
}

void PhysicsWorld::RebuildCollider(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    // The Bullet object goes before entry.shape is replaced below, because it points at the old
    // shape.
    if (entry.object) {
        RemoveFromWorld(entry.object.get());
        entry.object.reset();
    }
    entry.bodySerial = AttachedSerial(collider);
    entry.trigger = collider.IsTrigger();
    entry.layer = collider.GetLayer();
    entry.scale = collider.GetTransform()->GetLossyScale();
    entry.childIndex = -1;
    entry.shape = collider.BuildShape(entry.scale);
    entry.dirty = false;
    // From here on the entry is either static or a trigger, and gets a Bullet object of its own.
    if (!entry.trigger && entry.bodySerial != 0) return;  // joins its body's compound

    const BodyEntry* body = FindBody(entry.bodySerial);
    entry.info = ProxyInfo{};
    entry.info.colliderSerial = entry.serial;
    entry.info.bodySerial = entry.bodySerial;
    entry.info.layer = entry.layer;
    // The body may still be waiting for its own rebuild, so this value can be out of date;
    // UpdateBodyFlags writes the final one to the body's separate objects.
    entry.info.motion = body ? body->info.motion : Motion::Static;
    entry.info.trigger = entry.trigger;
    entry.info.world = this;

    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    // A trigger on a body is moved along with it by code, hence kinematic. Without a body the
    // object is static.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object->setCollisionFlags(flags);
    ApplyMaterial(*entry.object, collider.GetMaterial());
    entry.object->setUserPointer(&entry.info);
    // Bullet skips a pair when neither object is active, so the object is kept from falling
    // asleep.
    entry.object->forceActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = ShapeWorldPose(collider);
    entry.object->setWorldTransform(pose);
    // Bullet keeps this pose separately; setWorldTransform does not update it.
    entry.object->setInterpolationWorldTransform(pose);
    entry.position = FromBt(pose.getOrigin());
    entry.rotation = FromBt(pose.getRotation());
    // Comes last: Bullet takes the bounding box from the shape and pose, and asks the overlap
    // filter about new pairs, as soon as the object is added.
    m_world->addCollisionObject(entry.object.get(), kGroup, kMask);
}

void PhysicsWorld::ClearCompound(BodyEntry& entry) {
    RemoveFromWorld(entry.rigid.get());
    // In direct use the rigid body points at the collider's own shape, which may be about to be
    // destroyed. The compound is owned by the entry and stays valid.
    entry.rigid->setCollisionShape(entry.compound.get());
    entry.direct = false;
    // Bullet fills a removed slot with the last child. Going from the end avoids that shuffling.
    for (int i = entry.compound->getNumChildShapes() - 1; i >= 0; --i) {
        entry.compound->removeChildShapeByIndex(i);
    }
    for (std::uint32_t serial : entry.children) {
        if (ColliderEntry* collider = FindCollider(serial)) collider->childIndex = -1;
    }
    entry.children.clear();
    // The body is now out of the Bullet world, and the mark makes the next RebuildStructure put it
    // back.
    entry.dirty = true;
}

// Expects a compound already emptied by ClearCompound and colliders already rebuilt, since it
// reads their new shapes and body serials.
void PhysicsWorld::RebuildBody(BodyEntry& entry) {
    const btTransform bodyPose = ObjectPose(*entry.body);
    const btTransform toLocal = bodyPose.inverse();
    const Collider* first = nullptr;
    for (auto& [serial, collider] : m_colliders) {
        if (collider.bodySerial != entry.serial || collider.trigger || !collider.shape) continue;
        // Turns the world pose into one relative to the body: with an unrotated body at x = 10 and
        // a shape at x = 12, the child sits at x = 2.
        entry.compound->addChildShape(toLocal * ShapeWorldPose(*collider.collider), collider.shape.get());
        // The index in children equals the child index in the compound. ResolveCollider uses it to
        // get from a Bullet contact back to the collider.
        collider.childIndex = static_cast<int>(entry.children.size());
        entry.children.push_back(serial);
        if (!first) first = collider.collider;
    }
    // Bullet's continuous detection only sweeps convex shapes, so a lone centred shape is used
    // as it is rather than inside the compound.
    if (entry.children.size() == 1 &&
        Near(entry.compound->getChildTransform(0), btTransform::getIdentity())) {
        entry.rigid->setCollisionShape(entry.compound->getChildShape(0));
        entry.direct = true;
    }
    // Bullet keeps one material per object: the first solid collider's.
    ApplyMaterial(*entry.rigid, first ? first->GetMaterial() : PhysicsMaterial{});
    const SceneObject* object = entry.body->GetSceneObject();
    entry.info.layer = object ? object->GetLayer() : 0;
    entry.dirty = false;
    UpdateBodyFlags(entry);
}

void PhysicsWorld::UpdateBodyFlags(BodyEntry& entry) {
    const Rigidbody& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    // Bullet sorts a body by its flags when it is added, so a change of mass or kinematic state
    // needs a removal before and a new addition at the end.
    RemoveFromWorld(&rigid);

    const bool kinematic = body.m_isKinematic;
    // Bullet takes mass 0 as immovable, so a dynamic body gets at least 0.0001.
    const float mass = kinematic ? 0.0f : std::max(body.m_mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (entry.children.size() == 1) {
            // One shape: its own inertia moved to the body origin.
            entry.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
            const btVector3 d = entry.compound->getChildTransform(0).getOrigin();
            // Parallel axis rule: a mass of 2 at offset (0, 3, 0) adds 2 * 9 = 18 about x and z
            // and nothing about y.
            inertia += mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                        d.x() * d.x() + d.y() * d.y());
        } else if (entry.children.size() > 1) {
            // Bullet estimates this from the compound's bounding box, not from the separate
            // shapes.
            entry.compound->calculateLocalInertia(mass, inertia);
        } else {
            // A body without solid shapes still needs some inertia, as Bullet reads 0 as an axis
            // that cannot turn. A mass of 5 gives 0.5 for each axis.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        }
    }
    rigid.setMassProps(mass, inertia);
    // Read after setMassProps, which sets the static flag for mass 0. A kinematic body has that
    // mass, so the flag has to be cleared again here.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Without solid colliders there is only the empty compound, which must not push anything.
    if (entry.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    rigid.setDamping(0.0f, 0.0f);  // drag is applied by the world before each step

    const RigidbodyConstraints c = body.m_constraints;
    // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionY alone gives the linear
    // factor (1, 0, 1).
    auto factor = [&](RigidbodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                    factor(RigidbodyConstraints::FreezePositionY),
                                    factor(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                     factor(RigidbodyConstraints::FreezeRotationY),
                                     factor(RigidbodyConstraints::FreezeRotationZ)));

    if (kinematic || !body.m_useGravity) {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    } else {
        // No value is set here, because addRigidBody below gives the world's gravity to dynamic
        // bodies without the flag.
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    }

    // Continuous modes sweep a sphere inside the smallest shape whenever a step moves the
    // body by more than half of that sphere's radius.
    float inner = 0.0f;
    for (std::uint32_t serial : entry.children) {
        const ColliderEntry* collider = FindCollider(serial);
        if (!collider) continue;
        const float r = collider->collider->InnerRadius(collider->scale);
        // 0 means that no radius has been taken yet. Radii 0.5 and 0.2 end as 0.2, which gives a
        // threshold of 0.1 and a swept radius of 0.18.
        inner = inner == 0.0f ? r : std::min(inner, r);
    }
    if (body.m_detection != CollisionDetectionMode::Discrete && inner > 0.0f) {
        rigid.setCcdMotionThreshold(inner * 0.5f);
        rigid.setCcdSweptSphereRadius(inner * 0.9f);
    } else {
        // A threshold of 0 switches Bullet's sweep off.
        rigid.setCcdMotionThreshold(0.0f);
        rigid.setCcdSweptSphereRadius(0.0f);
    }

    entry.info.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    entry.info.empty = entry.children.empty();
    for (auto& [serial, collider] : m_colliders) {
        // Triggers on this body have their own Bullet objects and proxy records, which must show
        // the same motion as the body.
        if (collider.object && collider.bodySerial == entry.serial) collider.info.motion = entry.info.motion;
    }
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    // Puts the body back with its final shape, flags and info; layers are not expressed in the
    // group and mask, which are the same for bodies and separate colliders.
    m_world->addRigidBody(&rigid, kGroup, kMask);
}

}  // namespace engine
