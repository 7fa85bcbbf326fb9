#pragma once
// Pieces of the physics world shared by its source files: Bullet callbacks (pair filter,
// material combination, nearest ray hit, trigger sweep) and pose helpers. Internal to
// engine/physics.
#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_detail {

using ProxyInfo = PhysicsWorld::ProxyInfo;
using Motion = PhysicsWorld::Motion;

// Every object joins Bullet with this group and mask; PairFilter alone decides.
inline constexpr int kGroup = 1;
inline constexpr int kMask = -1;

inline const ProxyInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

// Triggers need a body on at least one side; solid pairs need a dynamic body on one side.
inline bool PairAllowed(const ProxyInfo& a, const ProxyInfo& b) {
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
inline PhysicsMaterialCombine ModeOf(int index) {
    return index >= 0 && index <= 3 ? static_cast<PhysicsMaterialCombine>(index)
                                    : PhysicsMaterialCombine::Average;
}

inline btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineMaterialValue(a->getFriction(), ModeOf(a->getUserIndex2()), b->getFriction(),
                                ModeOf(b->getUserIndex2()));
}

inline btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineMaterialValue(a->getRestitution(), ModeOf(a->getUserIndex3()), b->getRestitution(),
                                ModeOf(b->getUserIndex3()));
}

inline void ApplyMaterial(btCollisionObject& object, const PhysicsMaterial& material) {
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
        if (const ProxyInfo* other = InfoOf(result.m_hitCollisionObject))
            hits.push_back(other->colliderSerial);
        return m_closestHitFraction;  // sweep on to the end: every trigger on the way counts
    }

    std::vector<std::uint32_t> hits;

private:
    const ProxyInfo& m_mover;
};

inline bool Near(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < 1e-12f;
}
inline bool Near(Quaternion a, Quaternion b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f &&
           std::fabs(a.w - b.w) < 1e-6f;
}
inline bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           Near(FromBt(a.getRotation()), FromBt(b.getRotation()));
}

// Where a collider's shape sits: its object's pose with the scaled centre.
inline btTransform ShapeWorldPose(const Collider& collider) {
    const Transform* t = collider.GetTransform();
    return ToBt(t->TransformPoint(collider.GetCenter()), t->GetRotation());
}

inline btTransform ObjectPose(const Component& component) {
    const Transform* t = component.GetTransform();
    return ToBt(t->GetPosition(), t->GetRotation());
}

// Puts a body at a pose without travelling: Bullet keeps a kinematic body's previous pose as
// the start of its motion unless told otherwise.
inline void Place(btRigidBody& rigid, const btTransform& pose) {
    rigid.setCenterOfMassTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
}

inline void RefreshAabb(btDiscreteDynamicsWorld& world, btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world.updateSingleAabb(&object);
}

}  // namespace engine::physics_detail
