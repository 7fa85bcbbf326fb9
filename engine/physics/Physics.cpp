/*
 * Forwards each call to the world of the current runtime, which PhysicsWorld::Current adds when
 * there is none yet, so even a getter can create it. Without a runtime, setters do nothing and
 * getters give defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Clears the caller's hit, so a result from an earlier ray is not left standing.
        hit = RaycastHit{};
        return false;
    }
    return world->Raycast(ray, hit, maxDistance, mask, queryTriggers);
}

Vector3 Physics::GetGravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->GetGravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(Vector3 gravity) {
    // A value set without a runtime is dropped, not kept for a later world.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
