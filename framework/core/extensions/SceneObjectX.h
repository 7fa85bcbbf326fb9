#pragma once
// Layers of a hierarchy and nearest-object lookups.
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace BrisvaneTools::Core::Extensions::SceneObjectX {

// obj's layer, and when recursively every descendant's, depth first.
void SetLayer(engine::SceneObject& obj, int layer, bool recursively);

// The active T nearest to center in the loaded scenes (the first found wins a
// tie); nullptr when there is none.
template <class T>
T* FindClosestObjectsOfType(engine::Vector3 center) {
    T* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (T* t : engine::FindAllOfType<T>(false)) {
        const float d = (t->GetTransform()->GetPosition() - center).SqrMagnitude();
        if (d < best) {
            best = d;
            closest = t;
        }
    }
    return closest;
}

}  // namespace BrisvaneTools::Core::Extensions::SceneObjectX
