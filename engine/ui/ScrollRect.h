#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport (this object's
// rectangle when no viewport is set) along the allowed axes, kept inside the bounds when
// clamped, gliding on with inertia after release. Add a RectMask to the viewport to clip.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public UiBehaviour {
public:
    RectTransform* GetContent() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* GetViewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    // Elastic content eases back inside the bounds; clamped content never leaves them.
    ScrollMovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(ScrollMovementType t) { m_movementType = t; }
    bool GetInertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    // Velocity kept after one second.
    float GetDecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float v) { m_decelerationRate = v; }
    // Content units per step of the mouse wheel while the pointer is over the view.
    float GetScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float v) { m_scrollSensitivity = v; }
    Vector2 GetVelocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vector2(); }

    // 0..1 per axis: x 0 = left edge shown, y 1 = top edge shown.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    EventList<Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerDrag(PointerEventData& e) override;
    void OnDisable() override;

protected:
    void OnLateUpdate() override;

private:
    friend struct UiTypeAccess;
    RectTransform* View() const;
    // Screen pixels per content unit.
    float PixelsPerUnit() const;
    // How far (content units) the content must move to lie inside the bounds.
    Vector2 OutOfBounds() const;
    void MoveContent(Vector2 delta);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovementType m_movementType = ScrollMovementType::Elastic;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 30.0f;
    bool m_hovered = false;
    EventList<Vector2> m_onValueChanged;

    bool m_dragging = false;
    Vector2 m_velocity;
    Vector2 m_dragMoved;
};

}  // namespace engine
