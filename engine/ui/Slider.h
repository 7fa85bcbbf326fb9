#pragma once
// A slider: a value between a minimum and a maximum (0..1 by default), set by pressing and
// dragging along it; the fill rectangle and the handle follow the value. Reports value
// changes and the pointer going down and up on it.
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
public:
    float GetMinValue() const { return m_minValue; }
    void SetMinValue(float v);
    float GetMaxValue() const { return m_maxValue; }
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    float GetValue() const { return m_value; }
    // Clamped to the range (and rounded for whole numbers); a change is reported.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value's place in the range, 0..1.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection GetDirection() const { return m_direction; }
    void SetDirection(SliderDirection d);
    RectTransform* GetFillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    EventList<float>& OnValueChanged() { return m_onValueChanged; }
    EventList<>& OnPointerDownEvent() { return m_onPointerDown; }
    EventList<>& OnPointerUpEvent() { return m_onPointerUp; }

    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    friend struct UiTypeAccess;
    float Constrain(float v) const;
    void Apply(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    EventList<float> m_onValueChanged;
    EventList<> m_onPointerDown;
    EventList<> m_onPointerUp;
};

}  // namespace engine
