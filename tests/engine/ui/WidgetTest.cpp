// Widgets driven through the event system: slider, toggle, dropdown and text input report
// their edits.
#include <SDL2/SDL_events.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// Plays pointer and keyboard events into widgets on one canvas and checks the values, texts and
// callbacks that come out. Pointer events are queued with InjectPointer and taken up as frames
// run, so the tests step about one frame for each. Keyboard events go through ScriptedKeyboard,
// which hands them to the shared Input state when a frame begins. Listeners append to local lists,
// which show the order of reports as well as their number.
class WidgetTest : public UiScene {
public:
    // Initialised after the UiScene constructor has run, so the canvas is created with the screen
    // size and the canvas and event systems already set up.
    SceneObject* canvas = MakeCanvas("Canvas");
};

TEST_F(WidgetTest, SliderFollowsThePointerAndReportsChangesAndPresses) {
    SceneObject* o = MakeRect("Slider", canvas, {100, 500}, {800, 60});
    o->AddComponent<Image>();
    SceneObject* fill = CreateUiObject("Fill", o->GetTransform());
    RectLayout::StretchOverParent(*fill->GetRectTransform());
    // Keeps the fill from being a pointer target, which leaves the press to the slider's own image
    // beneath it.
    fill->AddComponent<Image>()->SetRaycastTarget(false);
    auto* slider = o->AddComponent<Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    std::vector<float> values;
    std::vector<std::string> presses;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider->OnPointerDownEvent().AddListener([&] { presses.push_back("down"); });
    slider->OnPointerUpEvent().AddListener([&] { presses.push_back("up"); });

    // The slider spans x 100 to 900, so the value is (700 - 100) / 800 = 0.75 here and (300 - 100)
    // / 800 = 0.25 after the drag.
    events->InjectPointer({700, 530}, true);  // 75% along
    events->InjectPointer({300, 530}, true);  // dragged back to 25%
    events->InjectPointer({300, 530}, false);
    Frames(3);
    // Three events give two reports: the release happens where the pointer already was, so the
    // value does not change.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.75f, 1e-5f);
    EXPECT_NEAR(values[1], 0.25f, 1e-5f);
    EXPECT_EQ(presses, (std::vector<std::string>{"down", "up"}));
    // The fill covers the slider's share of its width: 0.25 * 800 = 200.
    EXPECT_NEAR(RectLayout::ScreenRect(*fill->GetRectTransform()).width, 200.0f, 1e-3f);

    // A slider follows the smallest move: no drag threshold.
    events->InjectPointer({300, 530}, true);
    // 8 pixels of 800 are 0.01, which takes the value from 0.25 to 0.26.
    events->InjectPointer({308, 530}, true);
    events->InjectPointer({308, 530}, false);
    Frames(3);
    EXPECT_NEAR(slider->GetValue(), 0.26f, 1e-5f);

    // Range and whole numbers: set values are clamped and rounded; no report without change.
    slider->SetMinValue(-10);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Drops whatever was reported while the range and the rounding were being set up, so the list
    // holds just the three calls that follow.
    values.clear();
    // 37% of the range -10 to 10 is -10 + 0.37 * 20 = -2.6, rounded to -3.
    slider->SetNormalizedValue(0.37f);
    slider->SetValue(25);
    // 30 is clamped to 10 like the 25 before it, so the value stays the same and no third report
    // comes.
    slider->SetValue(30);
    EXPECT_EQ(values, (std::vector<float>{-3.0f, 10.0f}));
}

TEST_F(WidgetTest, ASliderHandleKeepsItsAuthoredSizeWhileItSlides) {
    SceneObject* o = MakeRect("Slider", canvas, {100, 500}, {800, 60});
    o->AddComponent<Image>();
    SceneObject* handle = CreateUiObject("Handle", o->GetTransform());
    // Both anchors are one point at the left edge, halfway up, so the size does not depend on the
    // slider's width.
    RectLayout::Set(*handle->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {44, 44});
    handle->AddComponent<Image>()->SetRaycastTarget(false);
    auto* slider = o->AddComponent<Slider>();
    slider->SetHandleRect(handle->GetRectTransform());
    for (const float value : {0.0f, 0.5f, 1.0f}) {
        slider->SetValue(value);
        Frame();
        const Rect r = RectLayout::ScreenRect(*handle->GetRectTransform());
        EXPECT_EQ(r.Size(), Vector2(44, 44)) << value;
        // The centre travels the full width. At value 0 the handle covers x 78 to 122, half of it
        // outside the slider.
        EXPECT_NEAR(r.Center().x, 100.0f + 800.0f * value, 1e-3f);
        EXPECT_NEAR(r.Center().y, 530.0f, 1e-3f);
    }
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> reports;
    for (int i = 0; i < 2; ++i) {
        SceneObject* o =
            MakeRect("Toggle" + std::to_string(i), canvas, {100.0f + 300.0f * i, 100}, {200, 200});
        o->AddComponent<Image>();
        SceneObject* check = MakeRect("Check", o, {50, 50}, {100, 100});
        check->AddComponent<Image>()->SetRaycastTarget(false);
        auto* t = o->AddComponent<Toggle>();
        t->SetGraphic(check->GetComponent<Image>());
        // Set before the toggle joins the group, so the two join with one on and one off, and
        // before the listener is added, so the reports start empty.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because each listener runs long after its turn of the
        // loop has ended.
        t->OnValueChanged().AddListener(
            [&reports, i](bool on) { reports.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    // The second toggle covers x 400 to 600 and y 100 to 300, so this point is its centre.
    Click({500, 200});
    // The group switches the old toggle off, and reports it, before the new one reports that it is
    // on.
    EXPECT_EQ(reports, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->GetIsOn());
    // The check mark follows the state through the enabled flag of its graphic.
    EXPECT_FALSE(toggles[0]->GetGraphic()->IsEnabled());
    Click({500, 200});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->GetIsOn());
    // The refused click sends no report either.
    EXPECT_EQ(reports.size(), 2u);

    group->SetAllowSwitchOff(true);
    Click({500, 200});
    EXPECT_FALSE(toggles[1]->GetIsOn());
}

TEST_F(WidgetTest, DropdownOpensItsListAndReportsTheChosenOption) {
    SceneObject* o = MakeRect("Dropdown", canvas, {100, 1500}, {600, 80});
    o->AddComponent<Image>();
    SceneObject* caption = CreateUiObject("Caption", o->GetTransform());
    RectLayout::StretchOverParent(*caption->GetRectTransform());
    auto* captionText = caption->AddComponent<Text>();
    captionText->SetRaycastTarget(false);
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->SetCaptionText(captionText);
    dropdown->SetItemHeight(100);
    dropdown->SetOptions({"Passer", "Shooter", "Sprinter"});
    std::vector<int> chosen;
    dropdown->OnValueChanged().AddListener([&](std::int32_t v) { chosen.push_back(v); });
    // Setting the options fills the caption at once, with no frame in between.
    EXPECT_EQ(captionText->GetText(), "Passer");

    Click({400, 1540});
    // The next click means something else if the list is closed, so the test stops here in that
    // case.
    ASSERT_TRUE(dropdown->IsExpanded());
    // Options hang below the dropdown, 100 units each: the third spans y 1200..1300.
    Click({400, 1250});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Options are reported by index from 0, so the third one is 2.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(captionText->GetText(), "Sprinter");

    // A press outside the open list closes it and changes nothing, nor does it reach below.
    int clicks = 0;
    // Placed under the point of the outside press, so a press that got through the open list would
    // be counted.
    MakeButton("Elsewhere", canvas, {800, 100}, {200, 200}, &clicks);
    Click({400, 1540});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({900, 200});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0);
    // Still the one report from before: opening the list and dismissing it adds none.
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WidgetTest, AnOpenDropdownListFollowsTheDropdownWhenTheScreenChanges) {
    // Pinned to the top right corner, so a new screen size moves it.
    SceneObject* o = CreateUiObject("Dropdown", canvas->GetTransform());
    // Anchors and pivot share the corner, so the offset of -50 is the margin to the right and top
    // edges.
    RectLayout::Set(*o->GetRectTransform(), {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {400, 80});
    o->AddComponent<Image>();
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->SetItemHeight(100);
    dropdown->SetOptions({"Passer", "Shooter"});
    Frame();
    dropdown->Show();
    Frame();
    // Both lambdas measure anew on each call, so the same comparison works before and after the
    // resize. This one gives the upper-left corner of the list's panel.
    const auto listTop = [&] {
        const Rect panel = RectLayout::ScreenRect(
            *dropdown->GetList()->GetTransform()->GetChild(1)->GetSceneObject()->GetRectTransform());
        return Vector2(panel.XMin(), panel.YMax());
    };
    // The lower-left corner of the dropdown, where the list has to hang.
    const auto below = [&] {
        const Rect self = RectLayout::ScreenRect(*o->GetRectTransform());
        return Vector2(self.XMin(), self.YMin());
    };
    EXPECT_EQ(listTop(), below());
    Screen::SetSize(2400, 1080);  // turned to landscape
    Frame();
    // The corner moves from (630, 2270) on the portrait screen to (1950, 950).
    EXPECT_EQ(below(), Vector2(2400 - 50 - 400, 1080 - 50 - 80));
    EXPECT_EQ(listTop(), below());
    // And its options still take the clicks where they are drawn.
    Click(listTop() + Vector2(100, -150));
    // 150 below the top of the list falls in the second option, which spans 100 to 200, so the
    // index is 1.
    EXPECT_EQ(dropdown->GetValue(), 1);
}

TEST_F(WidgetTest, ScrollViewDragsItsContentWithinTheViewAndAButtonInsideKeepsItsClick) {
    SceneObject* view = MakeRect("View", canvas, {100, 100}, {400, 400});
    view->AddComponent<Image>();
    SceneObject* content = CreateUiObject("Content", view->GetTransform());
    // 1000 units tall, top edge at the view's top.
    RectLayout::Set(*content->GetRectTransform(), {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 1000});
    int clicks = 0;
    // The content covers y -500 to 500 on the screen, so the button lies at y 400 to 500, at the
    // top of the view.
    MakeButton("Item", content, {0, 900}, {400, 100}, &clicks);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetRectTransform());
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollMovementType::Clamped);
    // Without inertia the content stays where the release leaves it, which the exact positions
    // below rely on.
    scroll->SetInertia(false);
    Frame();
    // 1 is the top of the content and 0 the bottom.
    EXPECT_EQ(scroll->GetNormalizedPosition().y, 1.0f);

    Click({300, 450});
    EXPECT_EQ(clicks, 1) << "a tap without movement is the button's";

    // Drag up by 300: the content follows; sideways movement is ignored; no click.
    events->InjectPointer({300, 150}, true);
    events->InjectPointer({320, 300}, true);
    events->InjectPointer({340, 450}, true);
    events->InjectPointer({340, 450}, false);
    Frames(4);
    EXPECT_EQ(RectLayout::ScreenRect(*content->GetRectTransform()), Rect(100, -200, 400, 1000));
    // The content is 1000 tall in a view of 400, which leaves 600 to scroll; 300 of them is 0.5.
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.5f, 1e-5f);
    EXPECT_EQ(clicks, 1);

    // Far past the end: clamped at the bottom edge.
    events->InjectPointer({300, 150}, true);
    // The pointer moves 750, but only 300 are left to scroll, so the content stops with its lower
    // edge on the view's at y 100.
    events->InjectPointer({300, 900}, true);
    events->InjectPointer({300, 900}, false);
    Frames(3);
    EXPECT_EQ(RectLayout::ScreenRect(*content->GetRectTransform()), Rect(100, 100, 400, 1000));
    EXPECT_EQ(scroll->GetNormalizedPosition().y, 0.0f);
}

// Copies at most one byte less than the buffer holds: longer text is cut, and the last byte is
// left for the terminator.
SDL_Event TextEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

// The repeat flag marks the key-downs that a held key sends after the first one.
SDL_Event KeyEvent(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Starts each frame's input and feeds it the events queued for that frame.
class ScriptedKeyboard : public RuntimeSystem {
public:
    // Events wait here until the next frame begins, so several queued before one Frame() arrive
    // together and in order.
    std::vector<SDL_Event> next;
    void HandleEvent(const SDL_Event& e) { next.push_back(e); }
    void OnFrameBegin() override {
        // Has to come before the events, as they belong to the frame it opens.
        Input::State().BeginFrame();
        for (const SDL_Event& e : next) Input::State().HandleEvent(e);
        // Each event is delivered in one frame; without this it would be typed again in the next.
        next.clear();
    }
};

TEST_F(WidgetTest, TextInputEditsFromTheKeyboardAndReportsSelectEditAndDeselect) {
    auto& platform = runtime.AddSystem<ScriptedKeyboard>();
    SceneObject* o = MakeRect("Input", canvas, {100, 800}, {600, 100});
    o->AddComponent<Image>();
    SceneObject* label = CreateUiObject("Text", o->GetTransform());
    RectLayout::StretchOverParent(*label->GetRectTransform());
    auto* text = label->AddComponent<Text>();
    text->SetRaycastTarget(false);
    auto* field = o->AddComponent<InputField>();
    field->SetTextComponent(text);
    // Integer input drops the letter of "12a" below, so the field reports "12".
    field->SetContentType(InputContentType::IntegerNumber);
    std::vector<std::string> log;
    field->OnSelectEvent().AddListener([&](std::string s) { log.push_back("select:" + s); });
    field->OnValueChanged().AddListener([&](std::string s) { log.push_back("value:" + s); });
    field->OnEndEdit().AddListener([&](std::string s) { log.push_back("end:" + s); });
    field->OnDeselectEvent().AddListener([&](std::string s) { log.push_back("deselect:" + s); });

    Click({300, 850});
    ASSERT_TRUE(field->IsFocused());
    events->InjectPointer({300, 850}, false);  // hold the pointer still while typing
    platform.HandleEvent(TextEvent("12a"));
    Frame();
    platform.HandleEvent(KeyEvent(SDLK_BACKSPACE));
    Frame();
    platform.HandleEvent(TextEvent("7"));
    Frame();
    // The bar is the caret, shown in the label while the field has focus; the field's own text
    // does not contain it.
    EXPECT_EQ(text->GetText(), "17|");
    Click({900, 2000});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "17");
    // The select report is bare because the field is still empty then. On leaving, the end of the
    // edit is reported before the deselect.
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "value:12", "value:1", "value:17", "end:17",
                                             "deselect:17"}));

    // Return ends an edit too; the character limit holds.
    field->SetContentType(InputContentType::Standard);
    field->SetCharacterLimit(4);
    // The click elsewhere took the focus away, and Return can end an edit only if one is running.
    field->ActivateInputField();
    field->AppendText("abcdef");
    // The limit counts the text already there: "17" leaves room for two of the six letters.
    EXPECT_EQ(field->GetText(), "17ab");
    platform.HandleEvent(KeyEvent(SDLK_RETURN));
    Frame();
    EXPECT_FALSE(field->IsFocused());
    // Return also clears the event system's selection, not just the field's focus.
    EXPECT_EQ(events->GetSelected(), nullptr);
}

TEST_F(WidgetTest, TextInputEditsFromEveryKeyAndTextEventOfTheFrameInOrder) {
    auto& platform = runtime.AddSystem<ScriptedKeyboard>();
    SceneObject* o = MakeRect("Input", canvas, {100, 800}, {600, 100});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    // Starts the edit directly, without a click; this field has no text component and edits all
    // the same.
    field->ActivateInputField();
    field->AppendText("abcdef");

    // A held Backspace: the press and its repeats each delete, all within one frame.
    platform.HandleEvent(KeyEvent(SDLK_BACKSPACE));
    platform.HandleEvent(KeyEvent(SDLK_BACKSPACE, true));
    platform.HandleEvent(KeyEvent(SDLK_BACKSPACE, true));
    Frame();
    // One press and two repeats take off f, e and d.
    EXPECT_EQ(field->GetText(), "abc");

    // Typing and deleting interleaved in one frame keep their order; text after Return stays out.
    platform.HandleEvent(TextEvent("x"));
    platform.HandleEvent(KeyEvent(SDLK_BACKSPACE));
    platform.HandleEvent(TextEvent("yz"));
    platform.HandleEvent(KeyEvent(SDLK_RETURN));
    platform.HandleEvent(TextEvent("lost"));
    Frame();
    // The text goes from "abc" to "abcx", back to "abc", then to "abcyz"; Return ends the edit
    // before "lost" is read.
    EXPECT_EQ(field->GetText(), "abcyz");
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace uitest
