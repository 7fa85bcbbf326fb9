/*
 * Runs an on/off switch whose state changes at once while its look follows over several frames.
 * Press flips `value` and tells the listeners; OnUpdate then moves the current colours and knob
 * position towards the targets for that state, and Apply copies them to the parts. Initialize
 * takes the short way, setting state and look together without telling listeners.
 */
#include "framework/debug/gui/NiceToggle.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrisvaneTools::Pyxal {

// Both rest positions lie equally far from the centre. With a background 100 wide, a knob 40 wide
// and an offset of 20, the reach is (100 - 40) / 2 + 20 = 50, so on is 50 and off is -50. A
// missing part counts as width 0.
float NiceToggle::KnobTarget(bool state) const {
    const engine::RectTransform* knobRect = knob.Get();
    const engine::Image* back = background.Get();
    const float backWidth =
        back && back->GetRectTransform() ? back->GetRectTransform()->GetRect().width : 0.0f;
    const float knobWidth = knobRect ? knobRect->GetRect().width : 0.0f;
    const float reach = (backWidth - knobWidth) / 2.0f + offset;
    return state ? reach : -reach;
}

void NiceToggle::Apply() {
    if (engine::Image* back = background.Get()) back->SetColor(backColor);
    if (engine::Text* text = label.Get()) {
        text->SetText(Current().text);
        text->SetColor(textColor);
        const engine::TextAnchor side =
            value ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
        // The label sits on the side opposite the knob. It is written only on a change, as the
        // knob is below.
        if (text->GetAlignment() != side) text->SetAlignment(side);
    }
    // Every frame: a resting switch must not move its knob, or the layout runs each frame.
    if (engine::RectTransform* knobRect = knob.Get()) {
        engine::Vector2 at = knobRect->GetAnchoredPosition();
        if (at.x != knobX) {
            at.x = knobX;
            knobRect->SetAnchoredPosition(at);
        }
    }
}

void NiceToggle::Initialize(bool state) {
    value = state;
    textColor = Current().textColor;
    backColor = Current().backColor;
    knobX = KnobTarget(value);
    Apply();
}

void NiceToggle::Press() {
    value = !value;
    // Listeners run after the flip, so they receive the new state and can also read it from
    // `value`.
    pressed.Invoke(value);
    if (instant) Initialize(value);
}

void NiceToggle::OnPointerClick(engine::PointerEventData&) {
    Press();
}

void NiceToggle::OnUpdate() {
    // Real time: the console freezes the game while it is open.
    const float dt = engine::Time::UnscaledDeltaTime();
    // The easing never quite arrives: close enough snaps, so a resting switch changes nothing.
    auto ease = [](engine::Color from, engine::Color to, float t) {
        const engine::Color next = engine::Color::Lerp(from, to, t);
        const engine::Color d = to - next;
        // The squared distance over all four channels is compared, so the snap comes when the
        // colours are less than 0.001 apart.
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-6f ? to : next;
    };
    textColor = ease(textColor, Current().textColor, 5.0f * dt);
    backColor = ease(backColor, Current().backColor, 5.0f * dt);
    const float target = KnobTarget(value);
    // At 0.016 seconds a frame the knob covers 0.16 of the remaining way and the colours 0.08, so
    // the knob arrives first.
    knobX = engine::Mathf::Lerp(knobX, target, 10.0f * dt);
    if (std::fabs(knobX - target) < 0.05f) knobX = target;
    Apply();
}

void NiceToggle::DescribeSet(engine::TypeBuilder<Set>& t) {
    t.Name("BrisvaneTools.Pyxal.NiceToggle.Set")
        .Field("text", &Set::text)
        .Field("textColor", &Set::textColor)
        .Field("backColor", &Set::backColor);
}

void NiceToggle::Describe(engine::TypeBuilder<NiceToggle>& t) {
    t.Name("BrisvaneTools.Pyxal.NiceToggle")
        .Base<engine::Behaviour>()
        .Field("background", &NiceToggle::background)
        .Field("knob", &NiceToggle::knob)
        .Field("label", &NiceToggle::label)
        .Field("trueSet", &NiceToggle::trueSet)
        .Field("falseSet", &NiceToggle::falseSet)
        .Field("instant", &NiceToggle::instant)
        .Field("offset", &NiceToggle::offset)
        .Field("value", &NiceToggle::value)
        .Field("pressed", &NiceToggle::pressed)
        .Method("Press", &NiceToggle::Press);
}

}  // namespace BrisvaneTools::Pyxal
