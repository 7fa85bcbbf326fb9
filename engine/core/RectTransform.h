#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The rectangle of a user-interface element, placed relative to its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the anchored position
// (pivot relative to the anchor reference point) and the size difference to the anchor span.
// The layout passes (canvas scaling, layout groups) live with the user interface.
class RectTransform : public Transform {
public:
    bool IsRect() const override { return true; }

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 GetPivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot), from the parent's rectangle; a
    // parent without one counts as a zero-size rectangle.
    Rect GetRect() const;
    // The parent's rectangle size (zero without a rectangle parent).
    Vector2 GetParentSize() const;
    // Sets the size along one axis (0 x, 1 y) by adjusting the size difference.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // World positions of the four corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 out[4]) const;

    void CopyFrom(const Component& source) override;

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
