/*
 * Keeps the flags and colours that widgets such as Slider and Toggle build on. Derived classes
 * that override the pointer or enable hooks call the base version too, or the flags and tint would
 * fall out of step. The state itself is not stored: it is computed from the flags whenever asked,
 * so setters need no refresh and the tint catches up on the next update.
 */
#pragma once
// Base of the interactive widgets: the interactable flag (and the groups above it), the
// pointer's hover and press, the event system's selection, and the colour tint laid over
// the target graphic for each state.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// The numbers are not a ranking; precedence between states is set by the order of tests in
// CurrentState.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class SelectableTransition { None = 0, ColorTint = 1 };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Multiplies whichever state colour is chosen; 1 leaves it as given.
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // real seconds
};

class Selectable : public UiBehaviour {
public:
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Own flag and every group above.
    bool IsInteractable() const;

    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    SelectableTransition GetTransition() const { return m_transition; }
    void SetTransition(SelectableTransition t) { m_transition = t; }
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return m_pointerInside; }
    bool IsPointerDown() const { return m_pointerDown; }

    bool WantsSelection() const override { return IsInteractable(); }
    void OnSelect() override { m_selected = true; }
    void OnDeselect() override { m_selected = false; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnUpdate() override;
    Color StateColor(SelectionState state) const;

private:
    friend struct UiTypeAccess;

    bool m_interactable = true;
    // May be null, so it is tested before each use. When unset at creation, it is filled with the
    // object's own Graphic.
    Ref<Graphic> m_targetGraphic;
    SelectableTransition m_transition = SelectableTransition::ColorTint;
    ColorBlock m_colors;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    // Survives OnDisable, which resets the two pointer flags.
    bool m_selected = false;
};

}  // namespace engine
