/*
 * Turns a RectTransform's anchors, pivot, anchored position and size delta into rectangles, and
 * converts between screen points and local space. The parent-space functions build on each other:
 * AnchorReference gives the base point, PivotInParent adds the anchored position, and RectInParent
 * spreads the size around that pivot. They take the parent's rectangle as an argument, so a caller
 * can pass ParentRect or one of its own. The screen functions work from world corners and the
 * inverse transform instead.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::RectLayout {

Rect ParentRect(const RectTransform& rect) {
    if (const Transform* parent = rect.GetParent(); parent && parent->IsRect())
        return static_cast<const RectTransform*>(parent)->GetRect();
    return Rect();
}

// Anchors 0.25 to 0.75 with pivot 0 give fraction 0.25; in a parent starting at -100 and 200 wide
// that is x = -50.
Vector2 AnchorReference(const RectTransform& rect, const Rect& parentRect) {
    const Vector2 aMin = rect.GetAnchorMin(), aMax = rect.GetAnchorMax(), pivot = rect.GetPivot();
    const Vector2 fraction{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    return {parentRect.x + parentRect.width * fraction.x, parentRect.y + parentRect.height * fraction.y};
}

Vector2 PivotInParent(const RectTransform& rect, const Rect& parentRect) {
    return AnchorReference(rect, parentRect) + rect.GetAnchoredPosition();
}

// Size delta is added to the anchor span: full-width anchors in a parent 200 wide with a delta of
// -20 give 180. When both anchors coincide, the delta is the size itself.
Rect RectInParent(const RectTransform& rect, const Rect& parentRect) {
    const Vector2 aMin = rect.GetAnchorMin(), aMax = rect.GetAnchorMax();
    const Vector2 size{parentRect.width * (aMax.x - aMin.x) + rect.GetSizeDelta().x,
                       parentRect.height * (aMax.y - aMin.y) + rect.GetSizeDelta().y};
    const Vector2 pivotAt = PivotInParent(rect, parentRect);
    return Rect(pivotAt.x - size.x * rect.GetPivot().x, pivotAt.y - size.y * rect.GetPivot().y, size.x,
                size.y);
}

// For a rotated rectangle this is the upright box around it, larger than the rectangle itself.
Rect ScreenRect(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return CornerBounds(corners);
}

Rect CornerBounds(const Vector3 (&corners)[4]) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Tests in local space, so rotation and scale are respected, unlike a test against ScreenRect.
bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.GetRect().Contains(ScreenToLocalPoint(rect, screenPoint));
}

Vector2 ScreenToLocalPoint(const RectTransform& rect, Vector2 screenPoint) {
    const Vector3 local = rect.InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return {local.x, local.y};
}

void StretchOverParent(RectTransform& rect) {
    rect.SetAnchorMin(Vector2(0.0f, 0.0f));
    rect.SetAnchorMax(Vector2(1.0f, 1.0f));
    rect.SetOffsetMin(Vector2(0.0f, 0.0f));
    rect.SetOffsetMax(Vector2(0.0f, 0.0f));
}

// Anchors and pivot define the point that the anchored position is measured from, so they are set
// before position and size.
void Set(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
         Vector2 sizeDelta) {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
}

}  // namespace engine::RectLayout

namespace engine {

SceneObject* CreateUiObject(std::string name, Transform* parent) {
    return SceneObject::Create(std::move(name), parent, TransformKind::Rect);
}

}  // namespace engine
