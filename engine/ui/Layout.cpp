/*
 * Works out how large UI elements want to be and places the children of layout groups accordingly.
 * Sizes are pulled from below: a group's ComputeSizes asks GetSizes for its children, which in
 * turn asks any group on the child, so nested groups recurse and nothing is cached here. Arrange
 * then goes the other way, dividing the group's current rectangle among its children and writing
 * anchors, position and size through PlaceChild. Both directions use the same child list from
 * LayoutChildren, so measuring and placing agree on who takes part. Changes to padding are
 * signalled through ChangeEpoch.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNodes.h"

namespace engine {

// ---- sizes ----

namespace LayoutUtility {

// One enabled LayoutElement with the flag set is enough to opt out. A rectangle without a scene
// object is treated as ignored too.
bool IgnoresLayout(const RectTransform& rect) {
    const SceneObject* o = rect.GetSceneObject();
    if (!o) return true;
    for (LayoutElement* e : UiNodeOf(*o).layoutElements)
        if (e->IsEnabled() && e->GetIgnoreLayout()) return true;
    return false;
}

// Combines wishes in rising priority: groups or graphics first, then LayoutElement values over
// them. Without a scene object all three sizes stay 0.
LayoutSizes GetSizes(const RectTransform& rect, int axis) {
    LayoutSizes s;
    const SceneObject* o = rect.GetSceneObject();
    if (!o) return s;
    const UiNode& node = UiNodeOf(*o);
    bool fromGroup = false;
    // Several enabled groups on one object are merged by taking the largest value of each kind.
    for (LayoutGroup* g : node.layoutGroups) {
        if (!g->IsEnabled()) continue;
        const LayoutSizes gs = g->ComputeSizes(axis);
        s.min = std::max(s.min, gs.min);
        s.preferred = std::max(s.preferred, gs.preferred);
        s.flexible = std::max(s.flexible, gs.flexible);
        fromGroup = true;
    }
    // Graphics count only when no enabled group has answered, so a background image does not
    // enlarge a group beyond its content. They give a preferred size only; the minimum stays 0.
    if (!fromGroup) {
        for (Graphic* g : node.graphics) {
            if (!g->IsEnabled()) continue;
            s.preferred = std::max(s.preferred, g->PreferredSize(axis));
        }
    }
    for (LayoutElement* e : node.layoutElements) {
        if (!e->IsEnabled()) continue;
        const float min = axis == 0 ? e->GetMinWidth() : e->GetMinHeight();
        const float pref = axis == 0 ? e->GetPreferredWidth() : e->GetPreferredHeight();
        const float flex = axis == 0 ? e->GetFlexibleWidth() : e->GetFlexibleHeight();
        // A wish of 0 or more replaces the value found so far, even with a smaller one; negative
        // means no wish. With several enabled elements the last one that has a wish wins.
        if (min >= 0.0f) s.min = min;
        if (pref >= 0.0f) s.preferred = pref;
        if (flex >= 0.0f) s.flexible = flex;
    }
    // Keeps preferred at or above min, which the interpolation in Arrange relies on: min 50 with
    // preferred 30 yields preferred 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace LayoutUtility

// ---- LayoutGroup ----

void LayoutGroup::SetPadding(float left, float right, float top, float bottom) {
    m_padding[0] = left;
    m_padding[1] = right;
    m_padding[2] = top;
    m_padding[3] = bottom;
    ChangeEpoch::Changed();
}

// Returns an empty list when the group has no rectangle, so callers that find children may rely on
// GetRectTransform being non-null.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const RectTransform* self = GetRectTransform();
    if (!self) return out;
    for (Transform* child : self->GetChildren()) {
        if (!child->IsRect()) continue;
        auto* rect = static_cast<RectTransform*>(child);
        if (!rect->GetSceneObject()->IsActiveInHierarchy() || LayoutUtility::IgnoresLayout(*rect)) continue;
        out.push_back(rect);
    }
    return out;
}

// Reads the alignment as a cell of a 3 by 3 table, column = value % 3 and row = value / 3. Value 5
// gives column 2 and row 1, so 1.0 along x and 0.5 along y.
float LayoutGroup::AlignmentFraction(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Changes only the given axis; the other components are read and written back as they were.
// Position is a distance from the left or top edge and is converted to where the child's pivot
// must sit.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) const {
    Vector2 aMin = child.GetAnchorMin(), aMax = child.GetAnchorMax();
    Vector2 pos = child.GetAnchoredPosition(), delta = child.GetSizeDelta();
    const Vector2 pivot = child.GetPivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0.0f;
        pos.x = position + size * pivot.x;
        delta.x = size;
    } else {
        // The child is anchored to the top edge while y grows upwards, hence the negation.
        // Position 10, size 40 and pivot.y 0.5 give -(10 + 20) = -30.
        aMin.y = aMax.y = 1.0f;
        pos.y = -(position + size * (1.0f - pivot.y));
        delta.y = size;
    }
    // Only values that differ are written, so placing a child that already sits right calls no
    // setter.
    if (!(aMin == child.GetAnchorMin())) child.SetAnchorMin(aMin);
    if (!(aMax == child.GetAnchorMax())) child.SetAnchorMax(aMax);
    if (!(pos == child.GetAnchoredPosition())) child.SetAnchoredPosition(pos);
    if (!(delta == child.GetSizeDelta())) child.SetSizeDelta(delta);
}

// ---- horizontal / vertical ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutSizes s;
    // A controlled axis uses the child's wishes. Otherwise its current size serves as both min and
    // preferred, so the group can neither shrink nor grow it.
    if (m_control[axis]) {
        s = LayoutUtility::GetSizes(child, axis);
    } else {
        const float current = axis == 0 ? child.GetRect().width : child.GetRect().height;
        s.min = s.preferred = current;
    }
    // Force expand raises the flexible weight to at least 1; a child that already asks for 2 keeps
    // 2.
    if (m_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Along the main axis the children's sizes add up; across it the largest child decides.
LayoutSizes HorizontalOrVerticalLayoutGroup::ComputeSizes(int axis) const {
    LayoutSizes total;
    const auto children = LayoutChildren();
    const bool main = axis == m_mainAxis;
    for (const RectTransform* child : children) {
        const LayoutSizes c = ChildSizes(*child, axis);
        if (main) {
            total.min += c.min;
            total.preferred += c.preferred;
            total.flexible += c.flexible;
        } else {
            total.min = std::max(total.min, c.min);
            total.preferred = std::max(total.preferred, c.preferred);
            total.flexible = std::max(total.flexible, c.flexible);
        }
    }
    // Gaps lie only between children: three children with spacing 10 add 20. They cannot shrink,
    // so they count towards min as well as preferred.
    if (main && children.size() > 1) {
        const float gaps = m_spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingAlong(axis);
    total.preferred += PaddingAlong(axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const RectTransform* self = GetRectTransform();
    if (!self) return;
    const auto children = LayoutChildren();
    const Rect r = self->GetRect();
    // Width is handled before height because a child's height wish may depend on its width, as
    // with a flexible grid, which counts its columns from its current rectangle.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float inner = size - PaddingAlong(axis);
        if (axis != m_mainAxis) {
            for (RectTransform* child : children) {
                const LayoutSizes c = ChildSizes(*child, axis);
                // A controlled child with a flexible weight fills the inner size, though never
                // below its min; without one it stops at its preferred size. With inner 80, min 20
                // and preferred 50 it becomes 50, and centre alignment starts it 15 after the
                // padding.
                const float childSize =
                    m_control[axis]
                        ? Mathf::Clamp(inner, c.min, c.flexible > 0.0f ? std::max(inner, c.min) : c.preferred)
                        : c.preferred;
                PlaceChild(*child, axis, PaddingStart(axis) + (inner - childSize) * AlignmentFraction(axis),
                           childSize);
            }
            continue;
        }
        const LayoutSizes total = ComputeSizes(axis);
        float t = 1.0f, flexShare = 0.0f, position = PaddingStart(axis);
        // Both sides include padding and spacing. When room is short, every child moves the same
        // fraction t from preferred towards min: total min 100, preferred 200 and size 150 give t
        // = 0.5. Below the total min t is 0 and the children run past the edge. Equal min and
        // preferred would divide by zero, so t stays 1.
        if (size < total.preferred) {
            t = total.preferred > total.min
                    ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min))
                    : 1.0f;
        } else if (total.flexible > 0.0f) {
            // Surplus is split by weight: 60 spare units over a total weight of 3 make 20 per
            // unit, so a child with weight 2 grows by 40. Alignment matters only in the next
            // branch, where nobody takes the surplus.
            flexShare = (size - total.preferred) / total.flexible;
        } else {
            position += (size - total.preferred) * AlignmentFraction(axis);
        }
        for (RectTransform* child : children) {
            const LayoutSizes c = ChildSizes(*child, axis);
            float childSize = Mathf::Lerp(c.min, c.preferred, t) + c.flexible * flexShare;
            if (!m_control[axis]) {
                // The child keeps its size; a flexible share only moves the ones after it.
                const float own = c.preferred;
                PlaceChild(*child, axis, position, own);
                // Advances by the whole slot, including the flexible share, and not by the child's
                // own size.
                position += childSize + m_spacing;
                continue;
            }
            PlaceChild(*child, axis, position, childSize);
            position += childSize + m_spacing;
        }
    }
}

// ---- grid ----

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    // Every division below rounds up, so a partly filled last line still counts: 7 cells in 3
    // columns make (7 + 2) / 3 = 3 rows.
    columns = rows = 1;
    if (n <= 0) return;
    const RectTransform* self = GetRectTransform();
    const Rect r = self ? self->GetRect() : Rect();
    const auto fits = [](float room, float cell, float gap) {
        // k cells need k * cell + (k - 1) * gap, so one extra gap is added to the room before
        // dividing: room 320, cell 100 and gap 10 give 330 / 110 = 3. The small addition keeps an
        // exact fit from being rounded down, and at least one cell is always granted.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    switch (m_constraint) {
        case GridConstraint::FixedColumnCount:
            columns = m_constraintCount;
            rows = (n + columns - 1) / columns;
            break;
        case GridConstraint::FixedRowCount:
            rows = m_constraintCount;
            columns = (n + rows - 1) / rows;
            break;
        case GridConstraint::Flexible:
            if (m_startAxis == GridAxis::Horizontal) {
                columns = std::min(n, fits(r.width - PaddingAlong(0), m_cellSize.x, m_spacing.x));
                rows = (n + columns - 1) / columns;
            } else {
                rows = std::min(n, fits(r.height - PaddingAlong(1), m_cellSize.y, m_spacing.y));
                columns = (n + rows - 1) / rows;
            }
            break;
    }
}

// The width wish must not depend on the current width, so a flexible grid asks for a roughly
// square shape: 5 children prefer 3 columns, with one column as the minimum. The height wish does
// use the current rectangle, through GridShape.
LayoutSizes GridLayoutGroup::ComputeSizes(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    LayoutSizes s;
    if (axis == 0) {
        int columns = 1;
        if (m_constraint == GridConstraint::FixedColumnCount)
            columns = m_constraintCount;
        else if (m_constraint == GridConstraint::FixedRowCount)
            columns = n > 0 ? (n + m_constraintCount - 1) / m_constraintCount : 1;
        else
            columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        s.min =
            PaddingAlong(0) + m_cellSize.x +
            (m_constraint == GridConstraint::Flexible ? 0.0f : (columns - 1) * (m_cellSize.x + m_spacing.x));
        s.preferred = PaddingAlong(0) + columns * m_cellSize.x + (columns - 1) * m_spacing.x;
    } else {
        int columns = 1, rows = 1;
        GridShape(n, columns, rows);
        s.min = s.preferred = PaddingAlong(1) + rows * m_cellSize.y + (rows - 1) * m_spacing.y;
    }
    // An empty grid wants only its padding, replacing the one cell assumed above.
    if (n == 0) s.min = s.preferred = PaddingAlong(axis);
    return s;
}

void GridLayoutGroup::Arrange() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const RectTransform* self = GetRectTransform();
    const Rect r = self->GetRect();
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    // Along the start axis only the filled cells count, so that a short single line is aligned by
    // its real extent: 2 children in 4 fixed columns are aligned as a block of 2.
    const int usedColumns = m_startAxis == GridAxis::Horizontal ? std::min(columns, n) : columns;
    const int usedRows = m_startAxis == GridAxis::Vertical ? std::min(rows, n) : rows;
    const Vector2 required{usedColumns * m_cellSize.x + (usedColumns - 1) * m_spacing.x,
                           usedRows * m_cellSize.y + (usedRows - 1) * m_spacing.y};
    const Vector2 start{PaddingStart(0) + (r.width - PaddingAlong(0) - required.x) * AlignmentFraction(0),
                        PaddingStart(1) + (r.height - PaddingAlong(1) - required.y) * AlignmentFraction(1)};
    const int corner = static_cast<int>(m_startCorner);
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        if (m_startAxis == GridAxis::Horizontal) {
            x = i % usedColumns;
            y = i / usedColumns;
        } else {
            x = i / usedRows;
            y = i % usedRows;
        }
        // Odd corner values mirror the columns and values from 2 up mirror the rows. In a block of
        // 3 columns, column 0 becomes column 2.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        PlaceChild(*children[i], 0, start.x + x * (m_cellSize.x + m_spacing.x), m_cellSize.x);
        PlaceChild(*children[i], 1, start.y + y * (m_cellSize.y + m_spacing.y), m_cellSize.y);
    }
}

// ---- fitter, rebuild ----

void ContentSizeFitter::Fit() {
    // Width is fitted before height, since the height wish can depend on the width just set. The
    // size is written only when it differs from the current one.
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_fit[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes s = LayoutUtility::GetSizes(*rect, axis);
        const float size = m_fit[axis] == FitMode::MinSize ? s.min : s.preferred;
        const float current = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
        if (current != size) rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    CanvasSystem::LayoutSubtree(rect);
}

}  // namespace engine
