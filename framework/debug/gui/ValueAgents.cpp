/*
 * Builds the console's value widgets: sliders, step counters, text boxes, toggles, dropdowns,
 * vectors and colours that show a reflected value and write it back. Load wires a widget's
 * controls to listeners, which turn user input into an engine::Value and pass it to Edit. In the
 * other direction, the slider, counter and text box Ticks read Value() again and refresh the
 * controls, using the silent setters so that a refresh does not count as user input. A vector is
 * made of text boxes whose onEdit triggers a rebuild of the whole vector. Listeners hold a Ref to
 * their widget and check it on each call.
 */
#include "framework/debug/gui/ValueAgents.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/NiceToggle.h"
#include "framework/debug/gui/PyxalGUI.h"

namespace BrisvaneTools::Pyxal {

namespace {

// Label parts are optional: an unset reference is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// Finds the first non-space from each end; the reverse iterator's base() is one past the last kept
// character. " 42 " keeps positions 1 up to 3, giving "42". For blank text the first search ends
// at end() and base() is begin(), so the comparison fails and an empty string comes back.
std::string Trimmed(const std::string& text) {
    // The unsigned char parameter matters: passing a negative char to std::isspace is undefined,
    // and bytes above 127 are negative where char is signed.
    const auto first =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    return first < last.base() ? std::string(first, last.base()) : std::string();
}

}  // namespace

// ---- SliderAgent --------------------------------------------------------------------------

void SliderAgent::Load(float min, float max) {
    Agent::Load();
    range = {min, max};
    if (engine::Slider* s = slider.Get()) {
        // Parks the slider at its minimum before the listener exists; the next Tick on a valid
        // field moves it to the real position.
        s->SetValueWithoutNotify(s->GetMinValue());
        // Removing by the kept handles replaces just this widget's own listeners when Load runs
        // again, leaving others on the slider alone.
        s->OnValueChanged().RemoveListener(m_slide);
        s->OnPointerDownEvent().RemoveListener(m_down);
        s->OnPointerUpEvent().RemoveListener(m_up);
        const engine::Ref<SliderAgent> me(this);
        m_slide = s->OnValueChanged().AddListener([me](float) {
            if (SliderAgent* a = me.Get())
                if (engine::Slider* sl = a->slider.Get()) a->Slide(sl->GetNormalizedValue());
        });
        // While the pointer is down, Tick stops moving the slider, so the refresh does not fight
        // the drag.
        m_down = s->OnPointerDownEvent().AddListener([me] {
            if (SliderAgent* a = me.Get()) a->pointed = true;
        });
        m_up = s->OnPointerUpEvent().AddListener([me] {
            if (SliderAgent* a = me.Get()) a->pointed = false;
        });
    }
    const engine::Ref<SliderAgent> me(this);
    onEdit.AddListener([me] {
        if (SliderAgent* a = me.Get()) SetText(a->currentText, a->value.ToString());
    });
    SetText(minText, fmt::format("{}", min));
    SetText(maxText, fmt::format("{}", max));
}

// Maps a normalized position onto the range: with 10 to 20, position 0.25 edits the value to 12.5.
// Tick does the inverse.
void SliderAgent::Slide(float position) {
    Edit(engine::Value(range.x + (range.y - range.x) * position));
}

void SliderAgent::Tick() {
    if (Valid() && !pointed) {
        const engine::Value v = Value();
        float number = 0.0f;
        // Values that do not convert to a number leave both the slider and the text as they were.
        if (v.ToFloat(number)) {
            const float span = range.y - range.x;
            // Within 10 to 20, 12.5 gives 2.5 / 10 = 0.25. A value of 25 clamps to 1, though the
            // text still shows 25.0. An empty range would divide by zero, so it uses position 0.
            const float position = span != 0.0f ? engine::Mathf::Clamp01((number - range.x) / span) : 0.0f;
            // The position is scaled to the slider's own limits, which need not match the range.
            // Setting it silently matters: a notification would reach Slide and write the clamped
            // position back, turning an out-of-range 25 into 20.
            if (engine::Slider* s = slider.Get())
                s->SetValueWithoutNotify(s->GetMinValue() + (s->GetMaxValue() - s->GetMinValue()) * position);
        }
        // One text per frame: a float reads "0.0", anything else as it is.
        SetText(currentText, v.Get<float>() ? fmt::format("{:.1f}", number) : v.ToString());
    }
    Agent::Tick();
}

void SliderAgent::Settings(const ConsoleSettings& settings) {
    Agent::Settings(settings);
    if (engine::Image* h = handle.Get()) h->SetColor(settings.front);
    if (engine::Image* b = bar.Get()) b->SetColor(settings.back);
}

// ---- CounterAgent -------------------------------------------------------------------------

void CounterAgent::Load(float newStep) {
    Agent::Load();
    step = newStep;
    SetText(backwardText, fmt::format("-{}", step));
    SetText(forwardText, fmt::format("+{}", step));
    // Clears the whole event so that repeated Loads do not stack listeners. Anything else that
    // listens to this widget's onEdit must therefore be added after Load.
    onEdit.RemoveAllListeners();
    const engine::Ref<CounterAgent> me(this);
    onEdit.AddListener([me] {
        if (CounterAgent* a = me.Get()) SetText(a->currentText, a->value.ToString());
    });
    if (engine::Button* b = backwardButton.Get()) {
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener([me] {
            if (CounterAgent* a = me.Get()) a->Count(-1);
        });
    }
    if (engine::Button* b = forwardButton.Get()) {
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener([me] {
            if (CounterAgent* a = me.Get()) a->Count(1);
        });
    }
}

// Takes -1 or 1 from the buttons and keeps the value's kind: a float moves by the exact step, an
// integer by the rounded one. With step 2.4, a float 7 becomes 9.4 and an integer 7 becomes 9.
// Other kinds are ignored.
void CounterAgent::Count(int direction) {
    const engine::Value v = Value();
    if (const float* f = v.Get<float>()) {
        Edit(engine::Value(*f + static_cast<float>(direction) * step));
    } else if (const std::int32_t* i = v.Get<std::int32_t>()) {
        Edit(engine::Value(static_cast<std::int32_t>(*i + direction * engine::Mathf::RoundToInt(step))));
    }
}

void CounterAgent::Tick() {
    // Reads the value on each tick, so changes made outside the widget show up too.
    if (Valid()) SetText(currentText, Value().ToString());
    Agent::Tick();
}

void CounterAgent::Settings(const ConsoleSettings& settings) {
    Agent::Settings(settings);
    if (engine::Image* b = backwardImage.Get()) b->SetColor(settings.back);
    if (engine::Image* f = forwardImage.Get()) f->SetColor(settings.front);
}

// ---- InputFieldAgent ----------------------------------------------------------------------

std::optional<engine::Value> InputFieldAgent::Parse(const std::string& text, const engine::Value& like) {
    if (like.Get<std::string>()) return engine::Value(text);
    const std::string t = Trimmed(text);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (like.Get<std::int32_t>()) {
        std::int32_t out = 0;
        auto [p, ec] = std::from_chars(begin, end, out);
        // The whole text must be consumed: "12abc" and "1.5" both stop early and are refused, as
        // are empty text and numbers outside the int32 range.
        if (t.empty() || ec != std::errc() || p != end) return std::nullopt;
        return engine::Value(out);
    }
    if (like.Get<float>()) {
        float out = 0.0f;
        auto [p, ec] = std::from_chars(begin, end, out);
        // from_chars accepts "inf" and "nan" as floats, so the finite check is what keeps them out
        // of the field.
        if (t.empty() || ec != std::errc() || p != end || !std::isfinite(out)) return std::nullopt;
        return engine::Value(out);
    }
    return std::nullopt;
}

// Runs from each Load but adds the listeners once, since their handles are not kept for removal.
// Without an input field the flag stays false, so a later Load can still bind.
void InputFieldAgent::Bind() {
    engine::InputField* field = input.Get();
    if (m_bound || !field) return;
    m_bound = true;
    const engine::Ref<InputFieldAgent> me(this);
    field->OnEndEdit().AddListener([me](const std::string&) {
        if (InputFieldAgent* a = me.Get()) a->InputEdit();
    });
    field->OnSelectEvent().AddListener([me](const std::string&) {
        if (InputFieldAgent* a = me.Get()) a->Select();
    });
    field->OnDeselectEvent().AddListener([me](const std::string&) {
        if (InputFieldAgent* a = me.Get()) a->Deselect();
    });
}

void InputFieldAgent::Load() {
    Agent::Load();
    // Keeps a sample of the current value; InputEdit hands it to Parse to decide which kind the
    // text must become.
    link = Value();
    Bind();
}

void InputFieldAgent::InputEdit() {
    const engine::InputField* field = input.Get();
    if (!field) return;
    // Refused text edits nothing; once the box is no longer selected, Tick puts the current
    // value's text back if the field is valid.
    if (std::optional<engine::Value> parsed = Parse(field->GetText(), link)) Edit(*parsed);
}

void InputFieldAgent::Tick() {
    // Skipped while the box is selected, otherwise each tick would overwrite what the user is
    // typing.
    if (Valid() && !selected) {
        if (engine::InputField* field = input.Get()) {
            const std::string text = Value().ToString();
            if (field->GetText() != text) field->SetTextWithoutNotify(text);
        }
    }
    Agent::Tick();
}

// ---- ToggleAgent --------------------------------------------------------------------------

void ToggleAgent::Load() {
    Agent::Load();
    NiceToggle* sw = niceToggle.Get();
    if (!sw) return;
    // Kept in a local because Get returns a pointer into the value, which must outlive the read
    // below. An invalid field, or one that is not a bool, starts the switch off.
    const engine::Value v = Valid() ? Value() : engine::Value(false);
    const bool* state = v.Get<bool>();
    // The starting state is set before the listener is attached, so it cannot come back through
    // this listener as an edit.
    sw->Initialize(state && *state);
    sw->pressed.RemoveListener(m_pressed);
    const engine::Ref<ToggleAgent> me(this);
    m_pressed = sw->pressed.AddListener([me](bool on) {
        if (ToggleAgent* a = me.Get()) a->Edit(engine::Value(on));
    });
}

// ---- DropAgent ----------------------------------------------------------------------------

void DropAgent::Load() {
    Agent::Load();
    engine::Dropdown* drop = dropdown.Get();
    if (drop) drop->ClearOptions();
    if (Valid()) {
        const engine::FieldInfo* f = Field();
        // The field's C++ type is looked up among the registered enums. A valid field of another
        // type leaves the value list empty, and Load then stops with the dropdown cleared.
        type = f && f->type ? engine::TypeRegistry::Global().FindEnum(f->type->cppType) : nullptr;
        values.clear();
        if (type)
            for (const auto& member : type->members) values.push_back(member.second);
    }
    if (values.empty() || !drop) return;
    std::vector<std::string> names;
    // Option order follows the value list, so an option's position is also its index there; Choose
    // depends on this. A value without a name is shown as its number.
    for (std::int32_t v : values) {
        const std::string* name = type ? type->NameOf(v) : nullptr;
        names.push_back(name ? *name : std::to_string(v));
    }
    drop->SetOptions(std::move(names));
    // Shows the value the field holds now, so the caption never claims another one.
    const engine::Value held = Value();
    if (const std::int32_t* current = held.Get<std::int32_t>()) {
        // The dropdown works with positions, not enum values: for values 0, 2 and 5, a held 5
        // selects position 2. A held value outside the list leaves the selection alone.
        const auto at = std::find(values.begin(), values.end(), *current);
        if (at != values.end()) drop->SetValueWithoutNotify(static_cast<int>(at - values.begin()));
    }
    drop->OnValueChanged().RemoveListener(m_changed);
    const engine::Ref<DropAgent> me(this);
    m_changed = drop->OnValueChanged().AddListener([me](std::int32_t index) {
        if (DropAgent* a = me.Get()) a->Choose(index);
    });
    // Sizes the list at 100 units per option along axis 1, so three options give 300.
    if (engine::RectTransform* list = content.Get())
        list->SetSizeWithCurrentAnchors(1, static_cast<float>(values.size()) * 100.0f);
}

// Turns an option position back into the enum's number: position 1 of 0, 2 and 5 edits the field
// to 2. Positions outside the list are ignored.
void DropAgent::Choose(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < values.size()) Edit(engine::Value(values[index]));
}

// ---- VectorAgent --------------------------------------------------------------------------

void VectorAgent::Load() {
    // Hides each part first, so a box left from an earlier Load does not stay visible when the new
    // value has fewer components, or is not a vector at all.
    for (const auto& part : inputs)
        if (InputFieldAgent* a = part.Get()) a->GetSceneObject()->SetActive(false);
    x = y = z = 0.0f;
    Agent::Load();
    const engine::Value v = Value();
    float parts[3] = {0.0f, 0.0f, 0.0f};
    if (const engine::Vector2* v2 = v.Get<engine::Vector2>()) {
        count = 2;
        parts[0] = v2->x;
        parts[1] = v2->y;
    } else if (const engine::Vector3* v3 = v.Get<engine::Vector3>()) {
        count = 3;
        parts[0] = v3->x;
        parts[1] = v3->y;
        parts[2] = v3->z;
    } else {
        return;
    }
    static const char* const kNames[] = {"x", "y", "z"};
    const engine::Ref<VectorAgent> me(this);
    // Bounded by both the component count and the boxes present; an unset box is skipped without
    // shifting the others, so index 2 remains z.
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < inputs.size(); ++i) {
        InputFieldAgent* part = inputs[i].Get();
        if (!part) continue;
        part->GetSceneObject()->SetActive(true);
        // Value, link flag and component name are all in place before the part's own Load, because
        // that call samples Value() to learn which kind to parse.
        part->value = engine::Value(parts[i]);
        if (engine::InputField* field = part->input.Get())
            field->SetTextWithoutNotify(part->value.ToString());
        part->onEdit.RemoveAllListeners();
        // An edited box changes just its own number; this listener carries it on to the whole
        // vector.
        part->onEdit.AddListener([me] {
            if (VectorAgent* a = me.Get()) a->Assemble();
        });
        part->linked = true;
        part->field = kNames[i];
        part->Load();
    }
}

// Rebuilds the vector from the visible boxes, because the field is edited as a whole: with 1, 2, 3
// shown and y changed to 5, it edits (1, 5, 3). Hidden or unset boxes are not read, so their
// component keeps what x, y or z already held.
void VectorAgent::Assemble() {
    auto read = [this](std::size_t i, float& out) {
        const InputFieldAgent* part = i < inputs.size() ? inputs[i].Get() : nullptr;
        if (part && part->GetSceneObject()->IsActiveSelf()) part->value.ToFloat(out);
    };
    read(0, x);
    read(1, y);
    read(2, z);
    if (count == 3) {
        Edit(engine::Value(engine::Vector3(x, y, z)));
    } else {
        Edit(engine::Value(engine::Vector2(x, y)));
    }
}

// ---- ColorAgent ---------------------------------------------------------------------------

std::string ColorAgent::Code(engine::Color color) {
    return "#" + color.ToHexRGBA();
}

// Reads the value afresh instead of taking a colour from the caller, so swatch and code show the
// same held colour. A value that is not a colour changes neither.
void ColorAgent::UpdateSwatch() {
    const engine::Value v = Value();
    const engine::Color* c = v.Get<engine::Color>();
    if (!c) return;
    if (engine::Image* swatch = image.Get()) swatch->SetColor(*c);
    SetText(text, Code(*c));
}

void ColorAgent::Load() {
    Agent::Load();
    UpdateSwatch();
    if (engine::Button* b = button.Get()) {
        b->OnClick().RemoveAllListeners();
        const engine::Ref<ColorAgent> me(this);
        b->OnClick().AddListener([me] {
            if (ColorAgent* a = me.Get()) a->Pick();
        });
    }
}

// The base edit must come first, since UpdateSwatch reads the value back. Both show the new colour
// right after an edit, without waiting for a tick.
void ColorAgent::Edit(const engine::Value& v) {
    Agent::Edit(v);
    UpdateSwatch();
}

// Reaches the window through the widget's group and passes it the current colour with a callback.
// If the group, window or colour is missing, the click does nothing.
void ColorAgent::Pick() {
    Minion* group = manager.Get();
    PyxalGUI* window = group ? group->manager.Get() : nullptr;
    const engine::Value held = Value();
    const engine::Color* from = held.Get<engine::Color>();
    if (!window || !from) return;
    const engine::Ref<ColorAgent> me(this);
    // Confirmation may come after this call has returned, when the widget could be gone; hence the
    // Ref checked inside the callback.
    window->PickColor(*from, [me](engine::Color chosen) {
        if (ColorAgent* a = me.Get()) a->Edit(engine::Value(chosen));
    });
}

// ---- registration -------------------------------------------------------------------------

void SliderAgent::Describe(engine::TypeBuilder<SliderAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.SliderAgent")
        .Base<Agent>()
        .Field("currentText", &SliderAgent::currentText)
        .Field("minText", &SliderAgent::minText)
        .Field("maxText", &SliderAgent::maxText)
        .Field("slider", &SliderAgent::slider)
        .Field("handle", &SliderAgent::handle)
        .Field("bar", &SliderAgent::bar)
        .Field("range", &SliderAgent::range, {.serialized = false})
        .Field("pointed", &SliderAgent::pointed, {.serialized = false});
}

// The step is run-time state handed to Load, so it is not serialized with the template references.
void CounterAgent::Describe(engine::TypeBuilder<CounterAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.CounterAgent")
        .Base<Agent>()
        .Field("backwardImage", &CounterAgent::backwardImage)
        .Field("forwardImage", &CounterAgent::forwardImage)
        .Field("backwardButton", &CounterAgent::backwardButton)
        .Field("forwardButton", &CounterAgent::forwardButton)
        .Field("backwardText", &CounterAgent::backwardText)
        .Field("forwardText", &CounterAgent::forwardText)
        .Field("currentText", &CounterAgent::currentText)
        .Field("step", &CounterAgent::step, {.serialized = false});
}

// Besides its fields, this registers the edit, select and deselect handlers by name; Bind attaches
// the same three in code.
void InputFieldAgent::Describe(engine::TypeBuilder<InputFieldAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.InputFieldAgent")
        .Base<Agent>()
        .Field("input", &InputFieldAgent::input)
        .Field("selected", &InputFieldAgent::selected, {.serialized = false})
        .Method("InputEdit", &InputFieldAgent::InputEdit)
        .Method("Select", &InputFieldAgent::Select)
        .Method("Deselect", &InputFieldAgent::Deselect);
}

void ToggleAgent::Describe(engine::TypeBuilder<ToggleAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.ToggleAgent")
        .Base<Agent>()
        .Field("back", &ToggleAgent::back)
        .Field("niceToggle", &ToggleAgent::niceToggle);
}

void DropAgent::Describe(engine::TypeBuilder<DropAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.DropAgent")
        .Base<Agent>()
        .Field("dropdown", &DropAgent::dropdown)
        .Field("content", &DropAgent::content);
}

// The count is derived from the value's type in Load, so it is not serialized; the order of the
// inputs is what assigns x, y and z.
void VectorAgent::Describe(engine::TypeBuilder<VectorAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.VectorAgent")
        .Base<Agent>()
        .Field("inputs", &VectorAgent::inputs)
        .Field("count", &VectorAgent::count, {.serialized = false});
}

void ColorAgent::Describe(engine::TypeBuilder<ColorAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.ColorAgent")
        .Base<Agent>()
        .Field("button", &ColorAgent::button)
        .Field("image", &ColorAgent::image)
        .Field("text", &ColorAgent::text);
}

}  // namespace BrisvaneTools::Pyxal
