/*
 * Value and range changes all pass through Apply, which constrains the number, stores it, moves
 * the visuals and then tells the listeners. Pointer presses and drags are turned into a 0..1
 * position along the track and enter by the same route. The fill and handle are placed by their
 * anchors, as fractions of their parent's rectangle. UpdateVisuals and SetFromPointer must read
 * the direction in the same way, or the handle would leave the pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/PointerEventData.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Slider::SetMinValue(float v) {
    m_minValue = v;
    // Applying the current value again pulls it into the new range: with a value of 0 and a
    // maximum of 10, a minimum of 5 makes it 5 and reports the change.
    Apply(m_value, true);
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Apply(m_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Apply(m_value, true);
}

void Slider::SetValue(float v) {
    Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

float Slider::Constrain(float v) const {
    // The limits may be given in either order, but the clamp needs the lower one first.
    const float lo = std::fmin(m_minValue, m_maxValue), hi = std::fmax(m_minValue, m_maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Apply(float v, bool notify) {
    const float constrained = Constrain(v);
    // Compared after constraining, so dragging on past an end does not report the same value
    // again.
    const bool changed = constrained != m_value;
    m_value = constrained;
    // Needed even for an unchanged value, because a new range moves its place on the track. It
    // comes before the event, so listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) m_onValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const {
    // An empty range has no meaningful position, and interpolating over it would divide by zero.
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, Mathf::Clamp01(t)));
}

void Slider::SetDirection(SliderDirection d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical =
        m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    const bool reversed =
        m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = GetNormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 aMin(0.0f, 0.0f), aMax(1.0f, 1.0f);
        // A reversed fill stays fixed at the far edge and grows back from it: at t = 0.3 it spans
        // 0.7 to 1.
        if (reversed)
            aMin[axis] = 1.0f - t;
        else
            aMax[axis] = t;
        if (!(fill->GetAnchorMin() == aMin)) fill->SetAnchorMin(aMin);
        if (!(fill->GetAnchorMax() == aMax)) fill->SetAnchorMax(aMax);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Only the slide axis moves: across it the handle keeps its authored anchors, and so
        // its authored size (a 44 x 44 knob stays round on a thin track).
        Vector2 aMin = handle->GetAnchorMin(), aMax = handle->GetAnchorMax();
        aMin[axis] = aMax[axis] = reversed ? 1.0f - t : t;
        if (!(handle->GetAnchorMin() == aMin)) handle->SetAnchorMin(aMin);
        if (!(handle->GetAnchorMax() == aMax)) handle->SetAnchorMax(aMax);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The handle moves inside its parent; without a handle the fill's parent, else the slider.
    const RectTransform* area = GetRectTransform();
    if (RectTransform* h = m_handleRect.Get(); h && dynamic_cast<RectTransform*>(h->GetParent()))
        area = static_cast<RectTransform*>(h->GetParent());
    else if (RectTransform* f = m_fillRect.Get(); f && dynamic_cast<RectTransform*>(f->GetParent()))
        area = static_cast<RectTransform*>(f->GetParent());
    if (!area) return;
    const Rect r = area->GetRect();
    const Vector2 local = RectLayout::ScreenToLocalPoint(*area, screenPoint);
    const bool vertical =
        m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    const bool reversed =
        m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    float t = vertical ? Mathf::InverseLerp(r.y, r.y + r.height, local.y)
                       : Mathf::InverseLerp(r.x, r.x + r.width, local.x);
    // Undoes the mirroring in UpdateVisuals: right to left, a pointer at 0.2 gives t = 0.8, and
    // the handle's anchor is then 1 - 0.8 = 0.2, under the pointer.
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
    m_onPointerDown.Invoke();
}

void Slider::OnPointerUp(PointerEventData& e) {
    // Read before the base call clears it, so a release is reported only if the press was
    // accepted.
    const bool wasDown = IsPointerDown();
    Selectable::OnPointerUp(e);
    if (wasDown) m_onPointerUp.Invoke();
}

void Slider::OnPointerDrag(PointerEventData& e) {
    // Losing interactability in mid-drag freezes the value where it is.
    if (IsInteractable() && IsPointerDown()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine
