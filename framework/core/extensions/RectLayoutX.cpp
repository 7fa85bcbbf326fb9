/*
 * Sets one edge of a user-interface rectangle at a time, and picks random points around a rect's x
 * and y.
 */
#include "framework/core/extensions/RectLayoutX.h"

#include "engine/math/Random.h"

namespace BrisvaneTools::Core::Extensions::RectLayoutX {

void SetLeft(engine::RectTransform& rt, float left) {
    // The offset is read, changed on one axis and written back, so the bottom inset stays as it
    // was.
    engine::Vector2 v = rt.GetOffsetMin();
    v.x = left;
    rt.SetOffsetMin(v);
}
void SetBottom(engine::RectTransform& rt, float bottom) {
    engine::Vector2 v = rt.GetOffsetMin();
    v.y = bottom;
    rt.SetOffsetMin(v);
}
void SetRight(engine::RectTransform& rt, float right) {
    engine::Vector2 v = rt.GetOffsetMax();
    // Negated because a positive inset moves the right edge inward: 10 is stored as -10.
    v.x = -right;
    rt.SetOffsetMax(v);
}
void SetTop(engine::RectTransform& rt, float top) {
    engine::Vector2 v = rt.GetOffsetMax();
    v.y = -top;
    rt.SetOffsetMax(v);
}

}  // namespace BrisvaneTools::Core::Extensions::RectLayoutX

namespace BrisvaneTools::Core::Extensions::RectX {

engine::Vector2 GetRandomPosition(const engine::Rect& rect) {
    // A width of 10 gives a shift from -5 to 5, added to rect.x below.
    const float dx = engine::Random::Range(-rect.width / 2.0f, rect.width / 2.0f);
    const float dy = engine::Random::Range(-rect.height / 2.0f, rect.height / 2.0f);
    return {rect.x + dx, rect.y + dy};
}

}  // namespace BrisvaneTools::Core::Extensions::RectX
