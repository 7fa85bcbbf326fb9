// The physics world.
//   Bullet callbacks   pair filter, material combination, nearest ray hit
//   Life               construction, lookup on a runtime, gravity, layer matrix
//   Registration       Add / Remove / Forget of colliders and bodies
//   Structure          shapes, compounds and body flags rebuilt from the components
//   Poses              transforms -> Bullet before a step, Bullet -> transforms after
//   Step and pairs     the fixed step, touching pairs, trigger and collision callbacks
//   Queries            raycast
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

// ---- Bullet callbacks ----

namespace {

using ProxyInfo = PhysicsWorld::ProxyInfo;
using Motion = PhysicsWorld::Motion;

// Every object joins Bullet with this group and mask; PairFilter alone decides.
constexpr int kGroup = 1;
constexpr int kMask = -1;

const ProxyInfo* InfoOf(const btCollisionObject* object) {
  return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

// Triggers need a body on at least one side; solid pairs need a dynamic body on one side.
bool PairAllowed(const ProxyInfo& a, const ProxyInfo& b) {
  if (a.empty || b.empty) return false;
  if (a.bodySerial != 0 && a.bodySerial == b.bodySerial) return false;
  if (!a.world || !a.world->LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

class PairFilter final : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && PairAllowed(*a, *b);
  }
};

// Combine modes ride in the objects' spare user indices.
PhysicsMaterialCombine ModeOf(int index) {
  return index >= 0 && index <= 3 ? static_cast<PhysicsMaterialCombine>(index)
                                  : PhysicsMaterialCombine::Average;
}

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValue(a->getFriction(), ModeOf(a->getUserIndex2()), b->getFriction(),
                              ModeOf(b->getUserIndex2()));
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineMaterialValue(a->getRestitution(), ModeOf(a->getUserIndex3()),
                              b->getRestitution(), ModeOf(b->getUserIndex3()));
}

void ApplyMaterial(btCollisionObject& object, const PhysicsMaterial& material) {
  object.setFriction(std::max(0.0f, material.dynamicFriction));
  object.setRestitution(std::clamp(material.bounciness, 0.0f, 1.0f));
  object.setUserIndex2(static_cast<int>(material.frictionCombine));
  object.setUserIndex3(static_cast<int>(material.bounceCombine));
}

// Keeps the nearest hit that passes the mask and trigger rules.
template <class Resolve>
class NearestRay final : public btCollisionWorld::RayResultCallback {
public:
  NearestRay(Resolve resolve, LayerMask mask, bool queryTriggers)
      : m_resolve(resolve), m_mask(mask), m_queryTriggers(queryTriggers) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const auto* entry = m_resolve(result.m_collisionObject, child);
    if (!entry || !m_mask.Contains(entry->layer) || (entry->trigger && !m_queryTriggers) ||
        result.m_hitFraction > m_closestHitFraction) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    serial = entry->serial;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  std::uint32_t serial = 0;
  btVector3 normal{0, 0, 0};

private:
  Resolve m_resolve;
  LayerMask m_mask;
  bool m_queryTriggers;
};

// Collects every trigger a swept sphere passes, not just the nearest.
class TriggerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
  explicit TriggerSweep(const ProxyInfo& mover) : m_mover(mover) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ProxyInfo* other = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && other->trigger && !other->isBody && PairAllowed(m_mover, *other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    if (const ProxyInfo* other = InfoOf(result.m_hitCollisionObject)) hits.push_back(other->colliderSerial);
    return m_closestHitFraction;  // sweep on to the end: every trigger on the way counts
  }

  std::vector<std::uint32_t> hits;

private:
  const ProxyInfo& m_mover;
};

bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
bool Near(Quaternion a, Quaternion b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f &&
         std::fabs(a.z - b.z) < 1e-6f && std::fabs(a.w - b.w) < 1e-6f;
}
bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         Near(FromBt(a.getRotation()), FromBt(b.getRotation()));
}

// Where a collider's shape sits: its object's pose with the scaled centre.
btTransform ShapeWorldPose(const Collider& collider) {
  const Transform* t = collider.GetTransform();
  return ToBt(t->TransformPoint(collider.GetCenter()), t->GetRotation());
}

btTransform ObjectPose(const Component& component) {
  const Transform* t = component.GetTransform();
  return ToBt(t->GetPosition(), t->GetRotation());
}

// Puts a body at a pose without travelling: Bullet keeps a kinematic body's previous pose as
// the start of its motion unless told otherwise.
void Place(btRigidBody& rigid, const btTransform& pose) {
  rigid.setCenterOfMassTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
}

void RefreshAabb(btDiscreteDynamicsWorld& world, btCollisionObject& object) {
  if (object.getBroadphaseHandle()) world.updateSingleAabb(&object);
}

// Behaviours that hear about a collider's contacts: those on its body's object, then those
// on its own object. Snapshotted as refs, since callbacks may destroy anything.
std::vector<Ref<Behaviour>> ReceiversOf(const Collider& collider) {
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

template <class Call>
void Deliver(const std::vector<Ref<Behaviour>>& receivers, Call&& call) {
  for (const Ref<Behaviour>& ref : receivers) {
    Behaviour* b = ref.Get();
    if (b && !b->IsDestroyed() && b->IsActiveAndEnabled()) call(*b);
  }
}

}  // namespace

// ---- Life ----

PhysicsWorld::PhysicsWorld() {
  for (std::uint32_t& row : m_layerMatrix) row = 0xFFFFFFFFu;
  m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
  m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
  m_broadphase = std::make_unique<btDbvtBroadphase>();
  m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                      m_solver.get(), m_configuration.get());
  m_filter = std::make_unique<PairFilter>();
  m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
  m_world->setGravity(ToBt(m_gravity));
  // Process-wide in Bullet; every world here combines materials the same way.
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
}

PhysicsWorld::~PhysicsWorld() {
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
  for (auto& [serial, ref] : m_known) {
    if (Collider* collider = ref.Get()) {
      collider->m_world = nullptr;
      collider->m_serial = 0;
    }
  }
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
  m_world->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    LogError("Physics::IgnoreLayerCollision: layers {} and {} must be 0..31", layerA, layerB);
    return;
  }
  const auto a = static_cast<std::uint32_t>(layerA);
  const auto b = static_cast<std::uint32_t>(layerB);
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
  const auto a = static_cast<std::uint32_t>(layerA) & 31u;
  const auto b = static_cast<std::uint32_t>(layerB) & 31u;
  return ((m_layerMatrix[a] >> b) & 1u) != 0;
}

// ---- Registration ----

void PhysicsWorld::Add(Collider& collider) {
  if (collider.m_world && collider.m_world != this) collider.m_world->Forget(collider, false);
  if (collider.m_world != this) {
    collider.m_world = this;
    collider.m_serial = m_nextSerial++;
    m_known[collider.m_serial] = Ref<Collider>(collider);
  }
  auto [it, inserted] = m_colliders.try_emplace(collider.m_serial);
  if (!inserted) return;
  ColliderEntry& entry = it->second;
  entry.ref = Ref<Collider>(collider);
  entry.collider = &collider;
  entry.serial = collider.m_serial;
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
  Remove(collider);
  const std::uint32_t serial = collider.m_serial;
  std::vector<ColliderPair> ended = m_tracker.Remove(serial);
  // A runtime tearing down its scenes owes nobody an exit.
  const Runtime* runtime = Runtime::Current();
  if (dispatch && runtime && !runtime->IsQuitting()) {
    std::erase_if(ended, [](const ColliderPair& p) { return !p.trigger; });
    DispatchPairs(ended, false);
  }
  m_known.erase(serial);
  collider.m_world = nullptr;
  collider.m_serial = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.m_world == this) return;
  if (body.m_world) body.m_world->Remove(body);
  const std::uint32_t serial = m_nextSerial++;
  BodyEntry& entry = m_bodies[serial];
  entry.ref = Ref<Rigidbody>(body);
  entry.body = &body;
  entry.serial = serial;
  entry.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.compound.get());
  entry.rigid = std::make_unique<btRigidBody>(info);
  entry.info.bodySerial = serial;
  entry.info.isBody = true;
  entry.info.empty = true;
  entry.info.world = this;
  entry.info.layer = body.GetSceneObject() ? body.GetSceneObject()->GetLayer() : 0;
  entry.rigid->setUserPointer(&entry.info);
  const Transform* t = body.GetTransform();
  entry.syncedPosition = t->GetPosition();
  entry.syncedRotation = t->GetRotation();
  Place(*entry.rigid, ToBt(entry.syncedPosition, entry.syncedRotation));
  body.m_world = this;
  body.m_body = entry.rigid.get();
  body.m_serial = serial;
  UpdateBodyFlags(entry);
  entry.rigid->setLinearVelocity(ToBt(body.m_velocity));
  entry.rigid->setAngularVelocity(ToBt(body.m_angularVelocity));
  entry.dirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.m_world != this) return;
  auto it = m_bodies.find(body.m_serial);
  if (it != m_bodies.end()) {
    BodyEntry& entry = it->second;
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
  if (ColliderEntry* entry = FindCollider(collider.m_serial)) entry->dirty = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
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

PhysicsWorld::ColliderEntry* PhysicsWorld::ResolveCollider(const btCollisionObject* object,
                                                           int childIndex) {
  const ProxyInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (!info->isBody) return FindCollider(info->colliderSerial);
  BodyEntry* body = FindBody(info->bodySerial);
  if (!body || body->children.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) childIndex = 0;
  return FindCollider(body->children[static_cast<std::size_t>(childIndex)]);
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject* object) {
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
  return body && body->m_world == this ? body->m_serial : 0;
}

void PhysicsWorld::RebuildStructure() {
  // Poll what components change without telling: parents, layers, scale.
  for (auto& [serial, entry] : m_colliders) {
    const Collider& collider = *entry.collider;
    const std::uint32_t attached = AttachedSerial(collider);
    const bool changed = entry.dirty || attached != entry.bodySerial ||
                         collider.IsTrigger() != entry.trigger ||
                         collider.GetLayer() != entry.layer ||
                         !Near(collider.GetTransform()->GetLossyScale(), entry.scale);
    if (!changed) continue;
    entry.dirty = true;
    if (entry.childIndex >= 0) {
      if (BodyEntry* body = FindBody(entry.bodySerial)) body->dirty = true;
    }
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
  if (!entry.trigger && entry.bodySerial != 0) return;  // joins its body's compound

  const BodyEntry* body = FindBody(entry.bodySerial);
  entry.info = ProxyInfo{};
  entry.info.colliderSerial = entry.serial;
  entry.info.bodySerial = entry.bodySerial;
  entry.info.layer = entry.layer;
  entry.info.motion = body ? body->info.motion : Motion::Static;
  entry.info.trigger = entry.trigger;
  entry.info.world = this;

  entry.object = std::make_unique<btCollisionObject>();
  entry.object->setCollisionShape(entry.shape.get());
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  entry.object->setCollisionFlags(flags);
  ApplyMaterial(*entry.object, collider.GetMaterial());
  entry.object->setUserPointer(&entry.info);
  entry.object->forceActivationState(DISABLE_DEACTIVATION);
  const btTransform pose = ShapeWorldPose(collider);
  entry.object->setWorldTransform(pose);
  entry.object->setInterpolationWorldTransform(pose);
  entry.position = FromBt(pose.getOrigin());
  entry.rotation = FromBt(pose.getRotation());
  m_world->addCollisionObject(entry.object.get(), kGroup, kMask);
}

void PhysicsWorld::ClearCompound(BodyEntry& entry) {
  RemoveFromWorld(entry.rigid.get());
  entry.rigid->setCollisionShape(entry.compound.get());
  entry.direct = false;
  for (int i = entry.compound->getNumChildShapes() - 1; i >= 0; --i) {
    entry.compound->removeChildShapeByIndex(i);
  }
  for (std::uint32_t serial : entry.children) {
    if (ColliderEntry* collider = FindCollider(serial)) collider->childIndex = -1;
  }
  entry.children.clear();
  entry.dirty = true;
}

void PhysicsWorld::RebuildBody(BodyEntry& entry) {
  const btTransform bodyPose = ObjectPose(*entry.body);
  const btTransform toLocal = bodyPose.inverse();
  const Collider* first = nullptr;
  for (auto& [serial, collider] : m_colliders) {
    if (collider.bodySerial != entry.serial || collider.trigger || !collider.shape) continue;
    entry.compound->addChildShape(toLocal * ShapeWorldPose(*collider.collider), collider.shape.get());
    collider.childIndex = static_cast<int>(entry.children.size());
    entry.children.push_back(serial);
    if (!first) first = collider.collider;
  }
  // Bullet's continuous detection only sweeps convex shapes, so a lone centred shape is used
  // as it is rather than inside the compound.
  if (entry.children.size() == 1 && Near(entry.compound->getChildTransform(0), btTransform::getIdentity())) {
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
  RemoveFromWorld(&rigid);

  const bool kinematic = body.m_isKinematic;
  const float mass = kinematic ? 0.0f : std::max(body.m_mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) {
    if (entry.children.size() == 1) {
      // One shape: its own inertia moved to the body origin.
      entry.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
      const btVector3 d = entry.compound->getChildTransform(0).getOrigin();
      inertia += mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y());
    } else if (entry.children.size() > 1) {
      entry.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
  }
  rigid.setMassProps(mass, inertia);
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (entry.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rigid.setCollisionFlags(flags);
  rigid.updateInertiaTensor();
  rigid.setDamping(0.0f, 0.0f);  // drag is applied by the world before each step

  const RigidbodyConstraints c = body.m_constraints;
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
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  }

  // Continuous modes sweep a sphere inside the smallest shape whenever a step moves the
  // body by more than half of that sphere's radius.
  float inner = 0.0f;
  for (std::uint32_t serial : entry.children) {
    const ColliderEntry* collider = FindCollider(serial);
    if (!collider) continue;
    const float r = collider->collider->InnerRadius(collider->scale);
    inner = inner == 0.0f ? r : std::min(inner, r);
  }
  if (body.m_detection != CollisionDetectionMode::Discrete && inner > 0.0f) {
    rigid.setCcdMotionThreshold(inner * 0.5f);
    rigid.setCcdSweptSphereRadius(inner * 0.9f);
  } else {
    rigid.setCcdMotionThreshold(0.0f);
    rigid.setCcdSweptSphereRadius(0.0f);
  }

  entry.info.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
  entry.info.empty = entry.children.empty();
  for (auto& [serial, collider] : m_colliders) {
    if (collider.object && collider.bodySerial == entry.serial) collider.info.motion = entry.info.motion;
  }
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  m_world->addRigidBody(&rigid, kGroup, kMask);
}

// ---- Poses ----

void PhysicsWorld::SyncTransforms() {
  if (m_stepping) return;
  RebuildStructure();
  SyncPoses();
}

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
        rigid.setWorldTransform(ToBt(entry.movePosition, entry.moveRotationSet ? entry.moveRotation : q));
      } else if (moved) {
        rigid.setWorldTransform(ToBt(p, q));
      }
    } else if (moved) {
      Place(rigid, ToBt(p, q));
    }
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
    const btTransform toLocal = ToBt(p, q).inverse();
    for (std::size_t i = 0; i < entry.children.size(); ++i) {
      const ColliderEntry* collider = FindCollider(entry.children[i]);
      if (!collider) continue;
      const btTransform local = toLocal * ShapeWorldPose(*collider->collider);
      const int index = static_cast<int>(i);
      if (!Near(local, entry.compound->getChildTransform(index))) {
        entry.compound->updateChildTransform(index, local, false);
        childMoved = true;
      }
    }
    if (childMoved) entry.compound->recalculateLocalAabb();
    if (moved || childMoved || entry.hasMoveTarget) RefreshAabb(*m_world, rigid);
  }
  for (auto& [serial, entry] : m_colliders) {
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

void PhysicsWorld::SetMoveTarget(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
  BodyEntry* entry = body.m_world == this ? FindBody(body.m_serial) : nullptr;
  if (!entry) return;
  if (!entry->hasMoveTarget) {
    entry->hasMoveTarget = true;
    entry->movePosition = body.GetTransform()->GetPosition();
  }
  if (position) entry->movePosition = *position;
  if (rotation) {
    entry->moveRotation = rotation->Normalized();
    entry->moveRotationSet = true;
  }
}

void PhysicsWorld::Teleport(Rigidbody& body, Vector3 position, Quaternion rotation) {
  Transform* t = body.GetTransform();
  t->SetPositionAndRotation(position, rotation);
  BodyEntry* entry = body.m_world == this ? FindBody(body.m_serial) : nullptr;
  if (!entry) return;
  entry->hasMoveTarget = false;
  entry->moveRotationSet = false;
  entry->syncedPosition = t->GetPosition();
  entry->syncedRotation = t->GetRotation();
  // Both poses at once: a teleported kinematic body gains no velocity from the jump.
  Place(*entry->rigid, ToBt(entry->syncedPosition, entry->syncedRotation));
  RefreshAabb(*m_world, *entry->rigid);
}

// ---- Step and pairs ----

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
  if (m_stepping || !(dt > 0.0f)) return;
  SyncTransforms();
  for (auto& [serial, entry] : m_bodies) {
    btRigidBody& rigid = *entry.rigid;
    if (!entry.body->m_isKinematic) {
      rigid.setLinearVelocity(rigid.getLinearVelocity() * std::max(0.0f, 1.0f - entry.body->m_drag * dt));
      rigid.setAngularVelocity(rigid.getAngularVelocity() *
                               std::max(0.0f, 1.0f - entry.body->m_angularDrag * dt));
    }
    entry.preStepVelocity = FromBt(rigid.getLinearVelocity());
    entry.preStepPosition = FromBt(rigid.getWorldTransform().getOrigin());
  }
  m_stepping = true;
  m_world->stepSimulation(dt, 0, dt);
  m_stepping = false;
  for (auto& [serial, entry] : m_bodies) entry.stepped = true;
  WriteBackPoses();
  ReportPairs();
}

namespace {
struct PendingCollision {
  ColliderPair pair;
  std::vector<ContactPoint> contacts;  // normals towards pair.a
};
}  // namespace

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
      if (pair.trigger) continue;
      auto it = std::find_if(collisions.begin(), collisions.end(),
                             [&](const PendingCollision& p) { return p.pair == pair; });
      if (it == collisions.end()) it = collisions.insert(collisions.end(), PendingCollision{pair, {}});
      const Vector3 normalOnB = FromBt(point.m_normalWorldOnB);  // from body 1 towards body 0
      ContactPoint contact;
      contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      contact.normal = c0->serial == pair.a ? normalOnB : -normalOnB;
      contact.separation = point.getDistance();
      it->contacts.push_back(contact);
    }
  }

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
    if (!a || !b) continue;
    Collision forA;
    forA.collider = event.b;
    forA.rigidbody = event.bodyB;
    forA.relativeVelocity = event.velocityB - event.velocityA;
    Collision forB;
    forB.collider = event.a;
    forB.rigidbody = event.bodyA;
    forB.relativeVelocity = event.velocityA - event.velocityB;
    for (ContactPoint contact : event.contacts) {
      contact.thisCollider = event.a;
      contact.otherCollider = event.b;
      forA.contacts.push_back(contact);
      contact.normal = -contact.normal;
      contact.thisCollider = event.b;
      contact.otherCollider = event.a;
      forB.contacts.push_back(contact);
    }
    const auto receiversA = ReceiversOf(*a);
    const auto receiversB = ReceiversOf(*b);
    Deliver(receiversA, [&](Behaviour& r) { r.OnCollisionEnter(forA); });
    Deliver(receiversB, [&](Behaviour& r) { r.OnCollisionEnter(forB); });
  }
}

// Discrete tests only see where a body is at the start of each step, so a fast ball could
// skip a thin goal trigger; continuous bodies also sweep their motion against triggers. A trigger
// passed in one step is entered in that step and exited in the next.
void PhysicsWorld::SweepTriggers(std::vector<ColliderPair>& touching) {
  for (auto& [serial, entry] : m_bodies) {
    const btRigidBody& rigid = *entry.rigid;
    if (entry.body->m_isKinematic || entry.children.empty() || rigid.getCcdMotionThreshold() <= 0.0f) continue;
    const btVector3 from = ToBt(entry.preStepPosition);
    const btVector3 to = rigid.getWorldTransform().getOrigin();
    if ((to - from).length2() <= rigid.getCcdSquareMotionThreshold()) continue;
    btSphereShape sphere(rigid.getCcdSweptSphereRadius());
    TriggerSweep sweep(entry.info);
    m_world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), sweep);
    for (std::uint32_t trigger : sweep.hits) {
      touching.push_back(ColliderPair::Make(entry.children.front(), trigger, true));
    }
  }
}

void PhysicsWorld::DispatchPairs(const std::vector<ColliderPair>& pairs, bool enter) {
  // Resolve every collider before the first callback, which may forget some of them.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> sides;
  sides.reserve(pairs.size());
  for (const ColliderPair& pair : pairs) {
    auto a = m_known.find(pair.a);
    auto b = m_known.find(pair.b);
    if (a != m_known.end() && b != m_known.end()) sides.emplace_back(a->second, b->second);
  }
  for (const auto& [refA, refB] : sides) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? refA : refB).Get();
      Collider* other = (side == 0 ? refB : refA).Get();
      if (!self || !other) break;
      const auto receivers = ReceiversOf(*self);
      const Ref<Collider> otherRef(other);
      Deliver(receivers, [&](Behaviour& r) {
        Collider* o = otherRef.Get();
        if (!o) return;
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
  hit = RaycastHit{};
  if (m_stepping) return false;
  const Vector3 direction = ray.direction.Normalized();
  // Bullet's single precision gets coarse far out; nothing in a scene lies further.
  const float length = std::min(maxDistance, 1e5f);
  if (!(length > 0.0f) || direction == Vector3::Zero()) return false;
  SyncTransforms();
  auto resolve = [this](const btCollisionObject* object, int child) {
    return ResolveCollider(object, child);
  };
  NearestRay<decltype(resolve)> callback(resolve, mask, queryTriggers);
  m_world->rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), callback);
  if (!callback.hasHit()) return false;
  const ColliderEntry* entry = FindCollider(callback.serial);
  if (!entry) return false;
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = ray.origin + direction * hit.distance;
  hit.normal = FromBt(callback.normal).Normalized();
  hit.collider = entry->ref;
  if (const BodyEntry* body = FindBody(entry->bodySerial)) hit.rigidbody = body->ref;
  return true;
}

}  // namespace engine
