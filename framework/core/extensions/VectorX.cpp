/*
 * Draws a random float, reading a 2-vector as its lower and upper bound.
 */
#include "framework/core/extensions/VectorX.h"

#include "engine/math/Random.h"

namespace BrisvaneTools::Core::Extensions::VectorX {

float RandomRange(engine::Vector2 range) {
    return engine::Random::Range(range.x, range.y);
}

}  // namespace BrisvaneTools::Core::Extensions::VectorX
