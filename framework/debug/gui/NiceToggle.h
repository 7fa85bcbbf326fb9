#pragma once
// The console's on/off switch: a background, a knob that slides to its side and a label,
// with colours per state that the switch eases towards on the real clock (it works while
// the game is frozen).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EventList.h"

namespace engine {
class RectTransform;
class Image;
class Text;
struct PointerEventData;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class NiceToggle : public engine::Behaviour {
public:
    struct Set {
        std::string text;
        engine::Color textColor = engine::Color::White();
        engine::Color backColor = engine::Color::White();
    };

    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Text> label;
    Set trueSet{"ON", engine::Color::White(), engine::Color{0.15f, 0.55f, 0.95f, 1.0f}};
    Set falseSet{"OFF", engine::Color{0.8f, 0.8f, 0.8f, 1.0f}, engine::Color{0.25f, 0.25f, 0.28f, 1.0f}};
    bool instant = false;
    float offset = 20.0f;
    bool value = false;
    engine::Color textColor;
    engine::Color backColor;
    float knobX = 0.0f;
    engine::EventList<bool> pressed;

    // Sets the state and snaps colours and knob to it.
    void Initialize(bool state);
    // Flips the state and reports it; snaps when `instant`.
    void Press();
    // Where the knob rests for a state, on the horizontal axis.
    float KnobTarget(bool state) const;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Describe(engine::TypeBuilder<NiceToggle>& t);
    static void DescribeSet(engine::TypeBuilder<Set>& t);

private:
    void OnUpdate() override;
    void Apply();
    const Set& Current() const { return value ? trueSet : falseSet; }
};

}  // namespace BrisvaneTools::Pyxal
