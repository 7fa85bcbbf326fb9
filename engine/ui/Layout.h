#pragma once
// Automatic layout: elements' size wishes (LayoutElement, texts, images, nested groups),
// the horizontal, vertical and grid groups that place their children, the content size
// fitter that sizes a rectangle to its content, and the forced immediate rebuild.
//   LayoutSizes / LayoutUtility   min, preferred and flexible sizes of an element
//   LayoutElement                 explicit wishes, or leave the group's layout
//   LayoutGroup                   padding, child alignment; arranges children
//   Horizontal/VerticalLayoutGroup, GridLayoutGroup
//   ContentSizeFitter, LayoutRebuilder
// Groups place children with top-left anchors. Sizes are canvas units.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

namespace LayoutUtility {
// Along axis 0 (x) or 1 (y).
LayoutSizes GetSizes(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

class LayoutElement : public UiBehaviour {
public:
    bool GetIgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) {
        m_ignoreLayout = value;
        ChangeEpoch::Changed();
    }
    // Negative: no wish of this kind.
    float GetMinWidth() const { return m_minWidth; }
    void SetMinWidth(float v) {
        m_minWidth = v;
        ChangeEpoch::Changed();
    }
    float GetMinHeight() const { return m_minHeight; }
    void SetMinHeight(float v) {
        m_minHeight = v;
        ChangeEpoch::Changed();
    }
    float GetPreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float v) {
        m_preferredWidth = v;
        ChangeEpoch::Changed();
    }
    float GetPreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float v) {
        m_preferredHeight = v;
        ChangeEpoch::Changed();
    }
    float GetFlexibleWidth() const { return m_flexibleWidth; }
    void SetFlexibleWidth(float v) {
        m_flexibleWidth = v;
        ChangeEpoch::Changed();
    }
    float GetFlexibleHeight() const { return m_flexibleHeight; }
    void SetFlexibleHeight(float v) {
        m_flexibleHeight = v;
        ChangeEpoch::Changed();
    }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f, m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f, m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f, m_flexibleHeight = -1.0f;
};

class LayoutGroup : public UiBehaviour {
public:
    float GetPaddingLeft() const { return m_padding[0]; }
    float GetPaddingRight() const { return m_padding[1]; }
    float GetPaddingTop() const { return m_padding[2]; }
    float GetPaddingBottom() const { return m_padding[3]; }
    void SetPadding(float left, float right, float top, float bottom);
    void SetPaddingLeft(float v) {
        m_padding[0] = v;
        ChangeEpoch::Changed();
    }
    void SetPaddingRight(float v) {
        m_padding[1] = v;
        ChangeEpoch::Changed();
    }
    void SetPaddingTop(float v) {
        m_padding[2] = v;
        ChangeEpoch::Changed();
    }
    void SetPaddingBottom(float v) {
        m_padding[3] = v;
        ChangeEpoch::Changed();
    }
    TextAnchor GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) {
        m_childAlignment = a;
        ChangeEpoch::Changed();
    }

    // The group's own size wishes from its children.
    virtual LayoutSizes ComputeSizes(int axis) const = 0;
    // Sizes and places the children inside the group's rectangle.
    virtual void Arrange() = 0;

protected:
    // Active rectangle children that take part in layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? m_padding[0] + m_padding[1] : m_padding[2] + m_padding[3];
    }
    float PaddingStart(int axis) const { return axis == 0 ? m_padding[0] : m_padding[2]; }
    // 0, 0.5 or 1: where spare room goes (x: from the left, y: from the top).
    float AlignmentFraction(int axis) const;
    // Puts a child at `position` (from the left or top edge of the group's inner frame
    // origin) with `size` along the axis.
    void PlaceChild(RectTransform& child, int axis, float position, float size) const;

private:
    float m_padding[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float v) {
        m_spacing = v;
        ChangeEpoch::Changed();
    }
    bool GetChildControlWidth() const { return m_control[0]; }
    void SetChildControlWidth(bool v) {
        m_control[0] = v;
        ChangeEpoch::Changed();
    }
    bool GetChildControlHeight() const { return m_control[1]; }
    void SetChildControlHeight(bool v) {
        m_control[1] = v;
        ChangeEpoch::Changed();
    }
    bool GetChildForceExpandWidth() const { return m_expand[0]; }
    void SetChildForceExpandWidth(bool v) {
        m_expand[0] = v;
        ChangeEpoch::Changed();
    }
    bool GetChildForceExpandHeight() const { return m_expand[1]; }
    void SetChildForceExpandHeight(bool v) {
        m_expand[1] = v;
        ChangeEpoch::Changed();
    }

    LayoutSizes ComputeSizes(int axis) const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : m_mainAxis(mainAxis) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;

    int m_mainAxis;
    float m_spacing = 0.0f;
    bool m_control[2] = {true, true};
    bool m_expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) {
        m_cellSize = size;
        ChangeEpoch::Changed();
    }
    Vector2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) {
        m_spacing = spacing;
        ChangeEpoch::Changed();
    }
    GridCorner GetStartCorner() const { return m_startCorner; }
    void SetStartCorner(GridCorner c) {
        m_startCorner = c;
        ChangeEpoch::Changed();
    }
    GridAxis GetStartAxis() const { return m_startAxis; }
    void SetStartAxis(GridAxis a) {
        m_startAxis = a;
        ChangeEpoch::Changed();
    }
    GridConstraint GetConstraint() const { return m_constraint; }
    void SetConstraint(GridConstraint c) {
        m_constraint = c;
        ChangeEpoch::Changed();
    }
    int GetConstraintCount() const { return m_constraintCount; }
    // At least 1.
    void SetConstraintCount(int count) {
        m_constraintCount = count < 1 ? 1 : count;
        ChangeEpoch::Changed();
    }

    LayoutSizes ComputeSizes(int axis) const override;
    void Arrange() override;

private:
    // Columns and rows for n cells in the current rectangle.
    void GridShape(int n, int& columns, int& rows) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public UiBehaviour {
public:
    FitMode GetHorizontalFit() const { return m_fit[0]; }
    void SetHorizontalFit(FitMode m) {
        m_fit[0] = m;
        ChangeEpoch::Changed();
    }
    FitMode GetVerticalFit() const { return m_fit[1]; }
    void SetVerticalFit(FitMode m) {
        m_fit[1] = m;
        ChangeEpoch::Changed();
    }
    // Sets the rectangle's size from its content (the layout pass calls it).
    void Fit();

private:
    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class LayoutRebuilder {
public:
    // Fitters, groups and positions of this subtree now, rather than at the next layout pass.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine
