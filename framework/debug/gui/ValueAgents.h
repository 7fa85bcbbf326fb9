#pragma once
// The console's value widgets, one per kind of field (the window picks the kind):
//   SliderAgent      a range: the slider's position mapped onto it (ints rounded, halves to even)
//   CounterAgent     a step: minus and plus buttons
//   InputFieldAgent  typed text parsed as the value's kind; text that does not parse changes nothing
//   ToggleAgent      a bool through the NiceToggle switch
//   DropAgent        an enumeration's members in a dropdown
//   VectorAgent      two or three linked number inputs
//   ColorAgent       a swatch with its hexadecimal code; edits through the colour picker
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/EventList.h"
#include "framework/debug/gui/Agent.h"

namespace engine {
class Slider;
class Image;
class Button;
class InputField;
class Dropdown;
struct EnumInfo;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class NiceToggle;

class SliderAgent : public Agent {
public:
    engine::Ref<engine::Text> currentText, minText, maxText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> handle, bar;
    engine::Vector2 range;  // (minimum, maximum)
    bool pointed = false;

    using Agent::Load;
    void Load(float min, float max);
    void Settings(const ConsoleSettings& settings) override;
    void Tick() override;
    // The slider moved to a position 0..1.
    void Slide(float position);

    static void Describe(engine::TypeBuilder<SliderAgent>& t);

private:
    engine::ListenerId m_slide, m_down, m_up;
};

class CounterAgent : public Agent {
public:
    engine::Ref<engine::Image> backwardImage, forwardImage;
    engine::Ref<engine::Button> backwardButton, forwardButton;
    engine::Ref<engine::Text> backwardText, forwardText, currentText;
    float step = 0.0f;

    using Agent::Load;
    void Load(float newStep);
    void Settings(const ConsoleSettings& settings) override;
    void Tick() override;
    // One click: -1 minus, +1 plus.
    void Count(int direction);

    static void Describe(engine::TypeBuilder<CounterAgent>& t);
};

class InputFieldAgent : public Agent {
public:
    engine::Ref<engine::InputField> input;
    bool selected = false;
    engine::Value link;  // its kind decides how the text is read

    void Load() override;
    void Tick() override;
    // The input's edit: parses its text by the kind of `link`.
    void InputEdit();
    void Select() { selected = true; }
    void Deselect() { selected = false; }
    // The text as a value of the kind of `like`; nothing when it does not parse.
    static std::optional<engine::Value> Parse(const std::string& text, const engine::Value& like);

    static void Describe(engine::TypeBuilder<InputFieldAgent>& t);

private:
    void Bind();
    bool m_bound = false;
};

class ToggleAgent : public Agent {
public:
    engine::Ref<engine::Image> back;
    engine::Ref<NiceToggle> niceToggle;

    void Load() override;

    static void Describe(engine::TypeBuilder<ToggleAgent>& t);

private:
    engine::ListenerId m_pressed;
};

class DropAgent : public Agent {
public:
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::RectTransform> content;
    const engine::EnumInfo* type = nullptr;
    std::vector<std::int32_t> values;

    void Load() override;
    // A selection in the dropdown.
    void Choose(std::int32_t index);

    static void Describe(engine::TypeBuilder<DropAgent>& t);

private:
    engine::ListenerId m_changed;
};

class VectorAgent : public Agent {
public:
    std::vector<engine::Ref<InputFieldAgent>> inputs;  // three
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t count = 2;

    void Load() override;
    // A part was edited: the vector from the parts.
    void Assemble();

    static void Describe(engine::TypeBuilder<VectorAgent>& t);
};

class ColorAgent : public Agent {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

    void Load() override;
    void Edit(const engine::Value& v) override;
    void UpdateSwatch();
    // "#" and the colour's RRGGBBAA code in capitals.
    static std::string Code(engine::Color color);

    static void Describe(engine::TypeBuilder<ColorAgent>& t);

private:
    void Pick();
};

}  // namespace BrisvaneTools::Pyxal
