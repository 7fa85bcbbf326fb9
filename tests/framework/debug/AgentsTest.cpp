// The console's value widgets, made by the window from the real templates: which widget a
// field gets, what each one writes, and widgets whose component went away.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/debug/gui/MethodAgent.h"
#include "framework/debug/gui/NiceToggle.h"
#include "framework/debug/gui/ValueAgents.h"

namespace consoletest {
namespace {

using Command = Pyxal::Command;

// The first cast that fits decides, so a class derived from another one in this list would have to
// be tested before its base.
const char* KindOf(const Agent* a) {
    if (!a) return "none";
    if (dynamic_cast<const SliderAgent*>(a)) return "slider";
    if (dynamic_cast<const CounterAgent*>(a)) return "counter";
    if (dynamic_cast<const InputFieldAgent*>(a)) return "input";
    if (dynamic_cast<const ToggleAgent*>(a)) return "toggle";
    if (dynamic_cast<const DropAgent*>(a)) return "dropdown";
    if (dynamic_cast<const VectorAgent*>(a)) return "vector";
    if (dynamic_cast<const ColorAgent*>(a)) return "colour";
    return "other";
}

TEST_F(ConsoleTest, EachFieldGetsTheWidgetOfItsKindAndMarker) {
    struct Case {
        const char* field;
        Command marker;
        // A std::string, so that comparing it with KindOf's result compares the text and not two
        // pointers.
        std::string kind;
    };
    // The marker decides between widgets for the same number field: a range gives a slider, a
    // single step a counter and an empty marker a text input. The other kinds follow from the
    // field's type, and "tags" has no widget at all.
    const Case cases[] = {
        {"level", Command(-10, 10), "slider"}, {"level", Command(1), "counter"},
        {"level", Command(), "input"},         {"speed", Command(0.0f, 25.0f), "slider"},
        {"speed", Command(0.5f), "counter"},   {"speed", Command(), "input"},
        {"title", Command(), "input"},         {"active", Command(), "toggle"},
        {"mood", Command(), "dropdown"},       {"offset", Command(), "vector"},
        {"position", Command(), "vector"},     {"tint", Command(), "colour"},
        {"tags", Command(), "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " -> " + c.kind);
        Agent* widget = gui->Agent(*dummy, c.field, c.marker);
        EXPECT_EQ(KindOf(widget), c.kind);
        // "tags" yields null, so only real widgets are checked for their field and target.
        if (widget) {
            EXPECT_EQ(widget->field, c.field);
            EXPECT_EQ(widget->target.Get(), dummy);
        }
    }
}

TEST_F(ConsoleTest, OpeningBuildsOneGroupAndNamesTheFieldItCannotShow) {
    // Has to exist before Show, because the message is logged while the widgets are built.
    engine::LogCapture capture;
    gui->Show();
    ASSERT_EQ(gui->minions.size(), 1u);
    int unsupported = 0;
    for (const std::string& m : capture.Messages())
        unsupported += m == "List<int> isn't supported (yet) in the Pyxal inspector." ? 1 : 0;
    // Exactly one: the field is reported, but not repeatedly.
    EXPECT_EQ(unsupported, 1);
    // Marked methods, then the marked public fields; the private field is left out.
    EXPECT_NE(Widget<MethodAgent>("Whisper"), nullptr);
    EXPECT_EQ(Widget("secret"), nullptr);
    // Wrapped in std::string to compare the text, since two char pointers would be compared by
    // address.
    EXPECT_EQ(KindOf(Widget("level")), std::string("slider"));
    EXPECT_EQ(KindOf(Widget("count")), std::string("counter"));
    EXPECT_EQ(KindOf(Widget("score")), std::string("input"));
}

TEST_F(ConsoleTest, SliderMapsItsPositionOntoTheRange) {
    gui->Show();
    gui->minions.front()->Fold(false);
    auto* level = Widget<SliderAgent>("level");
    auto* speed = Widget<SliderAgent>("speed");
    ASSERT_TRUE(level && speed);
    // -10 + 20 * 0.37 = -2.6, rounded.
    level->Slide(0.37f);
    EXPECT_EQ(dummy->level, -3);
    EXPECT_EQ(level->currentText->GetText(), "-3");
    // Moving the slider itself does the same.
    level->slider->SetNormalizedValue(1.0f);
    // The slider's own change event carries the position into the field: -10 + 20 * 1 = 10.
    EXPECT_EQ(dummy->level, 10);

    EXPECT_EQ(speed->minText->GetText(), "0");
    EXPECT_EQ(speed->maxText->GetText(), "25");
    // Changed behind the widget's back. The next frame has to pick it up and move the handle to
    // 12.5 / 25 = 0.5.
    dummy->speed = 12.5f;
    Step();
    EXPECT_EQ(speed->currentText->GetText(), "12.5");
    EXPECT_FLOAT_EQ(speed->slider->GetNormalizedValue(), 0.5f);
}

TEST_F(ConsoleTest, CounterStepsRoundForIntegerFields) {
    struct Case {
        const char* field;
        // What one press adds. It may be fractional even when the field is an integer.
        float step;
        float afterPlus;  // from 0
    };
    const Case cases[] = {
        {"count", 2.5f, 2.0f},  // 2.5 rounds to the even 2
        {"count", 1.5f, 2.0f},
        {"count", 1.0f, 1.0f},
        {"speed", 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " step " + std::to_string(c.step));
        dummy->count = 0;
        dummy->speed = 0.0f;
        // Created straight from the template instead of through Show, so that each case can choose
        // its own step.
        auto* counter = dynamic_cast<CounterAgent*>(gui->Create(gui->counterAgent.Get()));
        ASSERT_NE(counter, nullptr);
        // This overload sets the step. The one without arguments, called once target and field are
        // set, loads the widget from the field.
        counter->Load(c.step);
        counter->target = dummy;
        counter->field = c.field;
        counter->Load();
        // Reads the field under test as a float, so that integer and float cases share the same
        // checks.
        auto now = [&] {
            return std::string(c.field) == "count" ? static_cast<float>(dummy->count) : dummy->speed;
        };
        counter->Count(1);
        EXPECT_FLOAT_EQ(now(), c.afterPlus);
        EXPECT_EQ(counter->currentText->GetText(), counter->value.ToString());
        counter->Count(-1);
        // Stepping back is rounded as well: 2 - 2.5 = -0.5 and 2 - 1.5 = 0.5 both go to the even
        // 0.
        EXPECT_FLOAT_EQ(now(), 0.0f);
        // The label shows the step as given, not the rounded change: "+" and 2.5 even where the
        // field moves by 2.
        EXPECT_EQ(counter->forwardText->GetText(), "+" + engine::Value(c.step).ToString());
    }
}

TEST(InputFieldAgentParse, TextMustBeWhollyOfTheValuesKind) {
    struct Case {
        const char* text;
        // Only the kind of this value matters; it tells Parse what the text has to become.
        engine::Value like;
        std::optional<engine::Value> expected;
    };
    // Blanks around a number are accepted, but anything left over after it is not. 99999999999
    // does not fit 32 bits and 1e99 does not fit a float, so both fail instead of being cut to a
    // limit. Text takes any input, and a bool takes none, not even "true".
    const Case cases[] = {
        {"12", engine::Value(std::int32_t{0}), engine::Value(std::int32_t{12})},
        {" -7 ", engine::Value(std::int32_t{0}), engine::Value(std::int32_t{-7})},
        {"12a", engine::Value(std::int32_t{0}), std::nullopt},
        {"1.5", engine::Value(std::int32_t{0}), std::nullopt},
        {"", engine::Value(std::int32_t{0}), std::nullopt},
        {"99999999999", engine::Value(std::int32_t{0}), std::nullopt},
        {"1.5", engine::Value(0.0f), engine::Value(1.5f)},
        {"1.5x", engine::Value(0.0f), std::nullopt},
        {"1e99", engine::Value(0.0f), std::nullopt},
        {"12a", engine::Value("text"), engine::Value("12a")},
        {"true", engine::Value(false), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so a refused text must give nullopt and not a value of zero.
        EXPECT_EQ(InputFieldAgent::Parse(c.text, c.like), c.expected);
    }
}

TEST_F(ConsoleTest, TypedTextThatDoesNotParseChangesNothing) {
    gui->Show();
    auto* score = Widget<InputFieldAgent>("score");
    ASSERT_NE(score, nullptr);
    dummy->score = 5;
    // Sets the text without raising the edit event, so the explicit InputEdit call is the only
    // edit.
    score->input->SetTextWithoutNotify("12a");
    score->InputEdit();
    EXPECT_EQ(dummy->score, 5);
    score->input->SetTextWithoutNotify("12");
    score->InputEdit();
    EXPECT_EQ(dummy->score, 12);
}

TEST_F(ConsoleTest, TwoVectorShowsTwoInputsAndWritesTheEditedPart) {
    gui->Show();
    dummy->offset = {1.0f, 2.0f};
    auto* offset = Widget<VectorAgent>("offset");
    ASSERT_NE(offset, nullptr);
    // The vector was changed after Show, so the widget has to read it again before its parts are
    // checked.
    offset->Load();
    EXPECT_EQ(offset->count, 2);
    // The widget has three inputs for either kind of vector. For two parts the third is switched
    // off, not removed.
    ASSERT_EQ(offset->inputs.size(), 3u);
    EXPECT_TRUE(offset->inputs[0]->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(offset->inputs[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(offset->inputs[2]->GetSceneObject()->IsActiveSelf());
    offset->inputs[1]->input->SetTextWithoutNotify("7.5");
    offset->inputs[1]->InputEdit();
    // Only y was edited, so x must still be the 1 that was loaded.
    EXPECT_EQ(dummy->offset, engine::Vector2(1.0f, 7.5f));
}

TEST_F(ConsoleTest, MethodParametersStartFromDefaultsOrStartValues) {
    gui->Show();
    auto* configure = Widget<MethodAgent>("Configure");
    ASSERT_NE(configure, nullptr);
    // Configure(loud = true, times = 3, scale, label, at2, at3, as)
    ASSERT_EQ(configure->parametorObjects.size(), 7u);
    // The first two parameters have declared defaults, true and 3. The rest start from a value of
    // their type: zero for numbers and vectors, "string" for text.
    EXPECT_EQ(configure->parametorObjects[0], engine::Value(true));
    EXPECT_EQ(configure->parametorObjects[1], engine::Value(std::int32_t{3}));
    EXPECT_EQ(configure->parametorObjects[2], engine::Value(0.0f));
    EXPECT_EQ(configure->parametorObjects[3], engine::Value("string"));
    EXPECT_EQ(configure->parametorObjects[4], engine::Value(engine::Vector2()));
    EXPECT_EQ(configure->parametorObjects[5], engine::Value(engine::Vector3()));
    EXPECT_EQ(configure->parametorObjects[6], engine::Value(std::int32_t{0}));
    auto* loud = dynamic_cast<ToggleAgent*>(configure->parameters[0].Get());
    ASSERT_NE(loud, nullptr);
    // The widget has to show the default as well, not just hold it in parametorObjects.
    EXPECT_TRUE(loud->niceToggle->value);
    EXPECT_TRUE(loud->linked);
    ASSERT_TRUE(configure->Execute());
    EXPECT_EQ(dummy->lastConfigure, "true 3 0 string (0.00, 0.00) (0.00, 0.00, 0.00) 0");

    // What the parameter widgets last produced is what the call passes.
    loud->niceToggle->Press();
    // parameters and parametorObjects share their indexes, so 3 is label and 4 is at2.
    auto* label = dynamic_cast<InputFieldAgent*>(configure->parameters[3].Get());
    ASSERT_NE(label, nullptr);
    label->input->SetTextWithoutNotify("hi");
    label->InputEdit();
    auto* at2 = dynamic_cast<VectorAgent*>(configure->parameters[4].Get());
    ASSERT_NE(at2, nullptr);
    at2->inputs[0]->input->SetTextWithoutNotify("4");
    at2->inputs[0]->InputEdit();
    ASSERT_TRUE(configure->Execute());
    // The edited parts are loud, label and the x of at2. The others still pass their start values.
    EXPECT_EQ(dummy->lastConfigure, "false 3 0 hi (4.00, 0.00) (0.00, 0.00, 0.00) 0");
}

TEST_F(ConsoleTest, AFieldsDescriptionRunsItsMethodAfterTheEditNotInsideIt) {
    gui->Show();
    auto* active = Widget<ToggleAgent>("active");
    ASSERT_NE(active, nullptr);
    active->niceToggle->Press();
    EXPECT_FALSE(dummy->active);
    // The press writes the field at once, but the method named by its description waits for the
    // next frame.
    EXPECT_EQ(dummy->activeChanges, 0);
    Step();
    EXPECT_EQ(dummy->activeChanges, 1);
}

TEST_F(ConsoleTest, WidgetsOfADestroyedComponentWriteNothingAndRemoveThemselves) {
    gui->Show();
    Minion* group = gui->minions.front().Get();
    group->Fold(false);
    auto* level = Widget<SliderAgent>("level");
    auto* configure = Widget<MethodAgent>("Configure");
    ASSERT_TRUE(level && configure);
    // Weak references, because the plain pointers may dangle once frames have passed. They can
    // still be asked whether the object lives.
    const engine::Ref<Minion> groupRef(group);
    const engine::Ref<SliderAgent> levelRef(level);
    dummy->level = 4;
    engine::Destroy(*dummy->GetSceneObject());
    // Still in memory until the frame ends, but on its way out: nothing is written.
    level->Slide(1.0f);
    EXPECT_EQ(dummy->level, 4);
    // A call on a component that is being destroyed is refused and reported through the return
    // value.
    EXPECT_FALSE(configure->Execute());
    // The frames below free the component, so the fixture's pointer must not be used after this.
    dummy = nullptr;
    Step(3);
    EXPECT_FALSE(levelRef.IsAlive());
    // The method widgets stay until the group goes with the window's next refresh.
    EXPECT_TRUE(groupRef.IsAlive());
    gui->Hide();
    // Hiding and showing again is the refresh that drops the group, as its component no longer
    // exists.
    gui->Show();
    EXPECT_TRUE(gui->minions.empty());
}

TEST_F(ConsoleTest, ColourWidgetShowsItsCodeAndEditsThroughThePicker) {
    gui->Show();
    gui->minions.front()->Fold(false);
    auto* tint = Widget<ColorAgent>("tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->text->GetText(), "#FFFFFFFF");
    // Stands in for the picker window and confirms at once, so that Press carries out the whole
    // edit before it returns.
    gui->SetColorPicker([](engine::Color, std::function<void(engine::Color)> confirm) {
        confirm(engine::Color{1.0f, 0.0f, 0.0f, 0.5f});
    });
    tint->button->Press();
    EXPECT_EQ(dummy->tint, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // The alpha 0.5 becomes 0.5 * 255 = 127.5, rounded to 128, which is 80 in hexadecimal.
    EXPECT_EQ(tint->text->GetText(), "#FF000080");
}

}  // namespace
}  // namespace consoletest
