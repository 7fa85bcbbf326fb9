/*
 * Scrolls a content rectangle inside a view by pointer drag, mouse wheel, glide after release or a
 * normalized position. All of these go through MoveContent, which applies the axis locks, clamps
 * if asked and reports the new position. Bounds are compared in screen space and divided by
 * PixelsPerUnit, because the content is moved in its own units. Pointer events only record state
 * and move the content; OnLateUpdate turns the recorded drag into velocity and runs the glide and
 * the elastic return.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/PointerEventData.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectLayout.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return GetRectTransform();
}

// Content 400 units wide that covers 800 pixels gives 2. Height is used when the width is 0, and 1
// when there is nothing to measure.
float ScrollRect::PixelsPerUnit() const {
    const RectTransform* content = m_content.Get();
    if (!content) return 1.0f;
    const Rect local = content->GetRect();
    const Rect screen = RectLayout::ScreenRect(*content);
    if (local.width != 0.0f) return screen.width / local.width;
    if (local.height != 0.0f) return screen.height / local.height;
    return 1.0f;
}

// Returns the move, in content units, that would bring the content back within bounds; zero when
// it is in place. If the content's left edge is 20 pixels right of the view's, shift.x is -20
// before the division. A locked axis never asks for a correction.
Vector2 ScrollRect::OutOfBounds() const {
    const RectTransform* content = m_content.Get();
    const RectTransform* view = View();
    if (!content || !view) return Vector2();
    const Rect c = RectLayout::ScreenRect(*content), v = RectLayout::ScreenRect(*view);
    Vector2 shift;
    // Content smaller than the view sticks to the left and top edges.
    if (c.width <= v.width)
        shift.x = v.XMin() - c.XMin();
    else if (c.XMin() > v.XMin())
        shift.x = v.XMin() - c.XMin();
    else if (c.XMax() < v.XMax())
        shift.x = v.XMax() - c.XMax();
    if (c.height <= v.height)
        shift.y = v.YMax() - c.YMax();
    else if (c.YMax() < v.YMax())
        shift.y = v.YMax() - c.YMax();
    else if (c.YMin() > v.YMin())
        shift.y = v.YMin() - c.YMin();
    if (!m_horizontal) shift.x = 0.0f;
    if (!m_vertical) shift.y = 0.0f;
    return shift / PixelsPerUnit();
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    if (!m_horizontal) delta.x = 0.0f;
    if (!m_vertical) delta.y = 0.0f;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + delta);
    // Positions follow anchored positions at the next layout pass; bounds read the screen.
    content->SetLocalPosition(content->GetLocalPosition() + Vector3(delta.x, delta.y, 0.0f));
    // Clamping happens after the move, by measuring the overshoot and taking it back. Listeners
    // are called once, with the corrected position, even if the correction undid the whole move.
    if (m_movementType == ScrollMovementType::Clamped) {
        const Vector2 back = OutOfBounds();
        if (back.x != 0.0f || back.y != 0.0f) {
            content->SetAnchoredPosition(content->GetAnchoredPosition() + back);
            content->SetLocalPosition(content->GetLocalPosition() + Vector3(back.x, back.y, 0.0f));
        }
    }
    m_onValueChanged.Invoke(GetNormalizedPosition());
}

// x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom. Content 300
// high in a view of 100, scrolled up by 50, gives 1 - 50 / 200 = 0.75. An axis that has nothing to
// scroll reports 0 for x or 1 for y.
Vector2 ScrollRect::GetNormalizedPosition() const {
    const RectTransform* content = m_content.Get();
    const RectTransform* view = View();
    if (!content || !view) return Vector2();
    const Rect c = RectLayout::ScreenRect(*content), v = RectLayout::ScreenRect(*view);
    Vector2 n(0.0f, 1.0f);
    if (c.width > v.width) n.x = Mathf::Clamp01((v.XMin() - c.XMin()) / (c.width - v.width));
    if (c.height > v.height) n.y = Mathf::Clamp01(1.0f - (c.YMax() - v.YMax()) / (c.height - v.height));
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    const RectTransform* content = m_content.Get();
    const RectTransform* view = View();
    if (!content || !view) return;
    const Rect c = RectLayout::ScreenRect(*content), v = RectLayout::ScreenRect(*view);
    Vector2 delta;
    // Inverse of the getter: for content 300 wide, a view of 100 starting at 0 and n.x = 0.5, the
    // left edge belongs at -100. Content that fits the view leaves this axis where it is.
    if (c.width > v.width) delta.x = (v.XMin() - Mathf::Clamp01(n.x) * (c.width - v.width)) - c.XMin();
    if (c.height > v.height)
        delta.y = (v.YMax() + (1.0f - Mathf::Clamp01(n.y)) * (c.height - v.height)) - c.YMax();
    MoveContent(delta / PixelsPerUnit());
}

// A press halts a running glide, and while m_dragging is set the wheel, glide and elastic return
// are all held back.
void ScrollRect::OnPointerDown(PointerEventData& e) {
    (void)e;
    m_dragging = true;
    m_velocity = Vector2();
}

void ScrollRect::OnPointerUp(PointerEventData& e) {
    (void)e;
    m_dragging = false;
}

// m_dragMoved collects the pointer's full movement, including parts that a locked axis or the
// clamp kept from the content.
void ScrollRect::OnPointerDrag(PointerEventData& e) {
    m_dragging = true;
    const Vector2 delta = e.delta / PixelsPerUnit();
    MoveContent(delta);
    m_dragMoved += delta;
}

void ScrollRect::OnPointerEnter(PointerEventData& e) {
    (void)e;
    m_hovered = true;
}

void ScrollRect::OnPointerExit(PointerEventData& e) {
    (void)e;
    m_hovered = false;
}

// Clears the interaction state, so that a re-enabled view does not resume a glide or act as if
// still hovered or dragged.
void ScrollRect::OnDisable() {
    m_hovered = false;
    m_dragging = false;
    m_velocity = Vector2();
}

void ScrollRect::OnLateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    // A zero time step is skipped because the drag speed below divides by it.
    if (dt <= 0.0f || !m_content) return;
    // A wheel turned up shows what lies above: the content moves down.
    if (const Vector2 wheel = Input::State().MouseScrollDelta();
        m_hovered && !m_dragging && (wheel.x != 0.0f || wheel.y != 0.0f)) {
        m_velocity = Vector2();
        MoveContent(Vector2(-wheel.x, -wheel.y) * m_scrollSensitivity);
    }
    if (m_dragging) {
        // The drag's speed, smoothed, becomes the glide on release.
        const Vector2 speed = m_dragMoved / dt;
        // With dt 0.02 the velocity moves 20% of the way to the current speed. Frames without
        // movement pull it towards 0, so holding still before release weakens the glide.
        m_velocity = m_inertia ? Vector2::Lerp(m_velocity, speed, Mathf::Clamp01(dt * 10.0f)) : Vector2();
        m_dragMoved = Vector2();
        return;
    }
    if (m_inertia && (m_velocity.x != 0.0f || m_velocity.y != 0.0f)) {
        // Raising the rate to the power dt makes the slowdown per second independent of the frame
        // rate. Below 1 unit per second the glide stops.
        m_velocity = m_velocity * std::pow(m_decelerationRate, dt);
        if (m_velocity.Length() < 1.0f) m_velocity = Vector2();
        MoveContent(m_velocity * dt);
    }
    if (m_movementType == ScrollMovementType::Elastic) {
        const Vector2 back = OutOfBounds();
        if (back.x != 0.0f || back.y != 0.0f) {
            // Once out of bounds the glide is dropped, so it does not work against the return.
            // Each frame closes a share k of the gap, 20% at dt 0.02, and a remainder under 0.5
            // units is closed at once so the return comes to an end.
            m_velocity = Vector2();
            const float k = Mathf::Clamp01(dt * 10.0f);
            MoveContent(Vector2(std::fabs(back.x) < 0.5f ? back.x : back.x * k,
                                std::fabs(back.y) < 0.5f ? back.y : back.y * k));
        }
    }
}

}  // namespace engine
