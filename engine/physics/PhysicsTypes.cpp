/*
 * Merges the friction or bounciness of two surfaces into one number.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>

namespace engine {

float CombineMaterialValue(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // The higher enum value wins: Minimum against Multiply multiplies, so 0.5 and 0.4 give 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicsMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
