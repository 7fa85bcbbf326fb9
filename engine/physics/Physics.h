#pragma once
// Static access to the current runtime's physics world (added on first use).
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    // Nearest hit within maxDistance on a collider whose layer is in the mask; triggers are
    // hit only when queryTriggers is set. False (and an empty hit) without a runtime.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything(), bool queryTriggers = true);

    static Vector3 GetGravity();
    static void SetGravity(Vector3 gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Applies transform changes made by code to bodies and colliders now (queries do it too).
    static void SyncTransforms();
};

}  // namespace engine
