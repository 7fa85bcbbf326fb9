#pragma once
// Rectangle maths over RectTransform's fields, as free functions: where a rectangle's
// pivot sits in its parent, its rectangle on the screen, point tests, and the stretch
// helpers. Screen-space overlay canvases place their root so that world units are screen
// pixels (origin bottom-left), so world corners are screen positions.
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

namespace RectLayout {

// The parent's rectangle in the parent's local space (zero without a rectangle parent).
Rect ParentRect(const RectTransform& rect);
// The point of the parent's local space that the anchored position is measured from: the
// anchor span's point at the pivot's fractions.
Vector2 AnchorReference(const RectTransform& rect, const Rect& parentRect);
// Where the pivot sits in the parent's local space.
Vector2 PivotInParent(const RectTransform& rect, const Rect& parentRect);
// The rectangle in the parent's local space.
Rect RectInParent(const RectTransform& rect, const Rect& parentRect);

// Bounds of the world corners: screen pixels under an overlay canvas.
Rect ScreenRect(const RectTransform& rect);
// The x/y bounds of four corners.
Rect CornerBounds(const Vector3 (&corners)[4]);
bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// The screen point in the rectangle's local space (relative to its pivot).
Vector2 ScreenToLocalPoint(const RectTransform& rect, Vector2 screenPoint);

// Anchors at the parent's corners and all offsets 0: the rectangle covers its parent.
void StretchOverParent(RectTransform& rect);
// Anchors, pivot, anchored position and size in one call.
void Set(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
         Vector2 sizeDelta);

}  // namespace RectLayout

// A scene object with a RectTransform under `parent` (a root when null).
SceneObject* CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
