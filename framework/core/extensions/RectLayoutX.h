#pragma once
// Insets of a user-interface rectangle from its anchors, and random points in a rect.
#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace BrisvaneTools::Core::Extensions::RectLayoutX {

// Left and bottom set the lower-left offset; right and top the upper-right
// offset, negated.
void SetLeft(engine::RectTransform& rt, float left);
void SetRight(engine::RectTransform& rt, float right);
void SetTop(engine::RectTransform& rt, float top);
void SetBottom(engine::RectTransform& rt, float bottom);

}  // namespace BrisvaneTools::Core::Extensions::RectLayoutX

namespace BrisvaneTools::Core::Extensions::RectX {

// A point within half the rect's size of its minimum corner on each axis
// (engine random source). Nothing calls it; the corner is kept as the origin.
engine::Vector2 GetRandomPosition(const engine::Rect& rect);

}  // namespace BrisvaneTools::Core::Extensions::RectX
