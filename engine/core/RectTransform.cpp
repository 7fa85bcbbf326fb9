/*
 * Stores a rectangle as anchors, pivot, anchored position and size delta, and derives everything
 * else from these on request. GetRect needs the parent's size, and GetParentSize calls the
 * parent's GetRect, so a query climbs through the rectangle parents until one has none above it.
 * Nothing is cached here, so a parent's new size shows in the next query. Code that changes a
 * field must finish with Touch, as the setters and CopyFrom do.
 */
#include "engine/core/RectTransform.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 v) {
    m_anchorMin = v;
    Touch();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    m_anchorMax = v;
    Touch();
}
void RectTransform::SetPivot(Vector2 v) {
    m_pivot = v;
    Touch();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    Touch();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    Touch();
}

// With position 10, size delta 100 and pivot 0.5 on an axis, the offsets are -40 and 60.
Vector2 RectTransform::GetOffsetMin() const {
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::GetOffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moving one corner keeps the other: size and anchored position change together.
void RectTransform::SetOffsetMin(Vector2 v) {
    // Continuing those numbers, a new minimum of -20 is a change of 20: the size delta drops to 80
    // and the position rises to 20, so the maximum stays 60.
    const Vector2 change = v - GetOffsetMin();
    m_sizeDelta = m_sizeDelta - change;
    m_anchoredPosition = m_anchoredPosition + Vector2::Scale(change, Vector2::One() - m_pivot);
    Touch();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - GetOffsetMax();
    m_sizeDelta = m_sizeDelta + change;
    // The position moves by the pivot's share of the change, which keeps the minimum corner in
    // place.
    m_anchoredPosition = m_anchoredPosition + Vector2::Scale(change, m_pivot);
    Touch();
}

Vector2 RectTransform::GetParentSize() const {
    if (const Transform* parent = GetParent(); parent && parent->IsRect())
        return static_cast<const RectTransform*>(parent)->GetRect().Size();
    return Vector2::Zero();
}

Rect RectTransform::GetRect() const {
    // A parent 800 wide with anchors 0 and 1 and a size delta of -20 gives a width of 780; with
    // pivot 0.5, x starts at -390.
    const Vector2 size = Vector2::Scale(GetParentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    const Vector2 parent = GetParentSize();
    // The span is the part of the size that comes from the anchors: 400 for anchors 0.25 and 0.75
    // in a parent of 800, so a size of 500 needs a delta of 100.
    const float span =
        axis == 0 ? parent.x * (m_anchorMax.x - m_anchorMin.x) : parent.y * (m_anchorMax.y - m_anchorMin.y);
    if (axis == 0)
        m_sizeDelta.x = size - span;
    else
        m_sizeDelta.y = size - span;
    Touch();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = TransformPoint(Vector3(r.x, r.y, 0.0f));
    out[1] = TransformPoint(Vector3(r.x, r.y + r.height, 0.0f));
    out[2] = TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0.0f));
    out[3] = TransformPoint(Vector3(r.x + r.width, r.y, 0.0f));
}

void RectTransform::CopyFrom(const Component& source) {
    Transform::CopyFrom(source);
    // A plain Transform as source passes on only what the base class copies; the rectangle keeps
    // its values.
    if (auto* r = dynamic_cast<const RectTransform*>(&source)) {
        m_anchorMin = r->m_anchorMin;
        m_anchorMax = r->m_anchorMax;
        m_pivot = r->m_pivot;
        m_anchoredPosition = r->m_anchoredPosition;
        m_sizeDelta = r->m_sizeDelta;
        Touch();
    }
}

}  // namespace engine
