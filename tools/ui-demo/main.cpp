// The user interface's demo: a screen with a button, a slider, a toggle, a text input, a
// dropdown and rich text, laid out by layout groups, and a showcase row: images turned about
// their pivot (a fold arrow, a stepped spinner), stencil masks in a sprite's shape, the three
// text overflow modes and the three font faces.
//   ui-demo [--screenshot PATH] [--frames N] [--touch] [--notch] [--hidden] [--headless] [--help]
// With --screenshot the frames run on a fixed 1/60 s step while scripted input presses the
// widgets (button, slider drag, toggle, typing, dropdown choice, dropdown opened again), the
// last frame is saved as a PNG, and the demo exits. 90 frames play the whole script.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StencilMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

// Build creates the widget tree and leaves pointers to the live parts in a Demo, which the rest of
// the program shares. Every widget's listener ends in ShowStatus, which reads the widgets afresh
// and rewrites the status text. In a screenshot run AddScript measures where the widgets ended up
// and queues input at those points, so scripted presses reach the same listeners as a real
// pointer. The order in main matters: the host and UI systems come first, then Build, then the
// listeners and the first status, and the script last.
const Color kPanel{0.12f, 0.14f, 0.2f, 1.0f};
const Color kField{0.22f, 0.25f, 0.33f, 1.0f};
const Color kAccent{0.2f, 0.6f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};

constexpr const char* kUsage =
    "usage: ui-demo [--screenshot PATH] [--frames N] [--touch] [--notch] [--hidden] [--headless] [--help]\n"
    "  --screenshot PATH  play the scripted presses on a fixed step and save the last frame\n"
    "  --frames N         frames to run (90 play the whole script)\n"
    "  --touch            the mouse acts as a finger; --notch: a notched phone's safe area\n";

SceneObject* Child(const std::string& name, SceneObject* parent) {
    return CreateUiObject(name, parent->GetTransform());
}

// Gives an object its background image and returns it, so callers can chain further settings. A
// null sprite leaves the image a plain block of colour.
Image* Fill(SceneObject* o, Color color, const char* sprite = nullptr) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (sprite) image->SetSpriteName(sprite);
    // The null test has to come before the string_view, which can't be built from a null pointer.
    // The string_view makes this a comparison of characters rather than of addresses.
    if (sprite && std::string_view(sprite) == "rounded") {
        // Round corners that keep their shape however far the panel stretches.
        image->SetType(ImageType::Sliced);
        image->SetSliceBorder(16);
        image->SetSliceScale(1.6f);
    }
    return image;
}

// Adds text on a child stretched over the parent. The offsets move the lower left and upper right
// corners, so an inset needs a positive minimum and a negative maximum: {6, 2} and {-6, -2} in a
// 130 x 56 box leave 118 x 52 for the text.
Text* Label(SceneObject* parent, const std::string& text, float size, TextAnchor alignment,
            Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    SceneObject* o = Child("Label", parent);
    RectLayout::StretchOverParent(*o->GetRectTransform());
    o->GetRectTransform()->SetOffsetMin(offsetMin);
    o->GetRectTransform()->SetOffsetMax(offsetMax);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(alignment);
    // Labels lie over widgets, so they stay out of hit testing and a press goes to the image
    // beneath.
    t->SetRaycastTarget(false);
    return t;
}

// A row of the column: a caption on the left third, the widget's area on the right.
SceneObject* Row(SceneObject* column, const std::string& caption, float height) {
    // The row carries the height for the column's layout, while the returned area is a child of
    // it. Callers put the widget's components on the area, so the caption's third is not part of
    // the widget.
    SceneObject* row = Child(caption + " row", column);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    Label(row, caption, 30, TextAnchor::MiddleLeft);
    SceneObject* area = Child(caption, row);
    RectLayout::Set(*area->GetRectTransform(), {0.33f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    return area;
}

// The result is in screen pixels, not canvas units, and holds only once layout has run.
Vector2 Centre(SceneObject* o) {
    return RectLayout::ScreenRect(*o->GetRectTransform()).Center();
}

// A small fixed-size box at a place inside its parent (canvas units from the lower left).
SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size,
                 Vector2 pivot = {0, 0}) {
    SceneObject* o = Child(name, parent);
    // Both anchors sit on the parent's lower left corner, so the box never stretches. The position
    // is that of the pivot: with the default {0, 0} it is the box's own lower left corner.
    RectLayout::Set(*o->GetRectTransform(), {0, 0}, {0, 0}, pivot, at, size);
    return o;
}

// Borrowed pointers into the scene, filled by Build and null before it. The listeners keep a
// reference to this object, so it must stay in place for as long as the frames run.
struct Demo {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* input = nullptr;
    Dropdown* dropdown = nullptr;
    Text* status = nullptr;
    SceneObject* spinner = nullptr;
    int presses = 0;
};

// Turned images, shape masks, overflow modes and font faces.
void BuildShowcase(Demo& d, SceneObject* column) {
    SceneObject* panel = Child("Showcase", column);
    // Everything in the panel is placed by hand from its lower left corner, so the height must
    // cover the tallest item: the masks reach 115 + 100 = 215 of these 230 units.
    panel->AddComponent<LayoutElement>()->SetPreferredHeight(230);
    Fill(panel, kPanel, "rounded");

    // A fold arrow turned a quarter about its base, and a spinner stepped each few frames.
    SceneObject* fold = Box("Fold arrow", panel, {55, 130}, {70, 70}, {0.5f, 0.0f});
    Fill(fold, kGold, "arrow")->SetRaycastTarget(false);
    // The pivot at the middle of the base stays at (55, 130) while the arrow swings from pointing
    // up to pointing right. Its box then spans 55 to 125 across and 95 to 165 up.
    fold->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, -90));
    d.spinner = Box("Spinner", panel, {150, 165}, {70, 70}, {0.5f, 0.5f});
    Fill(d.spinner, kAccent, "arrow")->SetRaycastTarget(false);
    d.spinner->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));

    // A star-shaped opening onto coloured stripes, and a circle showing text.
    SceneObject* star = Box("Star mask", panel, {215, 115}, {100, 100});
    star->AddComponent<Image>()->SetSpriteName("star");
    // The star's own image gives the mask its shape but isn't drawn, so only the stripes show. The
    // circle below leaves this setting alone.
    star->AddComponent<StencilMask>()->SetShowMaskGraphic(false);
    const Color stripes[] = {
        {0.95f, 0.3f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.2f, 0.6f, 1.0f, 1}};
    // Four stripes 25 units high, at 0, 25, 50 and 75, exactly fill the 100-unit opening.
    for (int i = 0; i < 4; ++i)
        Fill(Box("Stripe", star, {0, 25.0f * i}, {100, 25}), stripes[i])->SetRaycastTarget(false);
    SceneObject* disc = Box("Circle mask", panel, {340, 115}, {100, 100});
    Fill(disc, Color(0.9f, 0.92f, 1.0f, 1.0f), "circle")->SetRaycastTarget(false);
    disc->AddComponent<StencilMask>();
    Text* inside = Label(disc, "<b>masked text runs past the edge</b>", 30, TextAnchor::MiddleLeft);
    // The text has to run beyond its own box, so that the circle's edge is what cuts it off.
    inside->SetOverflow(TextOverflow::Overflow);
    inside->SetColor(Color(0.1f, 0.1f, 0.2f, 1.0f));

    // The same sentence in three boxes (wrapped, truncated, overflowing), captioned in the
    // three font faces.
    const char* sentence = "The quick brown fox jumps over the lazy dog";
    const TextOverflow modes[] = {TextOverflow::Wrap, TextOverflow::Truncate, TextOverflow::Overflow};
    const char* captions[] = {"wrap", "truncate", "overflow"};
    const char* faces[] = {"regular", "bold", "monospace"};
    // Entry i of the three arrays describes one column, so they must stay the same length. Columns
    // start at 20, 180 and 340, and the last ends at 470.
    for (int i = 0; i < 3; ++i) {
        SceneObject* box = Box("Overflow", panel, {20.0f + 160.0f * i, 44}, {130, 56});
        Fill(box, kField, "rounded");
        Label(box, sentence, 21, TextAnchor::UpperLeft, {6, 2}, {-6, -2})->SetOverflow(modes[i]);
        Text* caption = Label(Box("Caption", panel, {20.0f + 160.0f * i, 10}, {130, 28}), captions[i], 19,
                              TextAnchor::MiddleCenter);
        caption->SetOverflow(TextOverflow::Overflow);
        caption->SetFont(FontFace(faces[i]));
        caption->SetColor(Color(0.7f, 0.8f, 0.95f, 1.0f));
    }
}

// The layout group stacks the column's children in the order they are created here, so moving a
// block moves its row on the screen. ShowStatus and AddScript use the pointers set here and can't
// run earlier.
void Build(Demo& d) {
    SceneObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    // Sizes below are in units of this 540 x 1080 reference. A 1080 x 2160 screen doubles both
    // sides and so gives a scale factor of 2.
    scaler->SetReferenceResolution(Vector2(540, 1080));
    scaler->SetMatchWidthOrHeight(0.5f);
    Fill(root, Color(0.06f, 0.08f, 0.12f, 1.0f));

    SceneObject* column = Child("Column", root);
    RectLayout::StretchOverParent(*column->GetRectTransform());
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding(30, 30, 40, 40);
    layout->SetSpacing(16);
    // Rows keep their preferred heights instead of sharing out the spare space.
    layout->SetChildForceExpandHeight(false);

    SceneObject* title = Child("Title", column);
    title->AddComponent<LayoutElement>()->SetPreferredHeight(120);
    Fill(title, kPanel, "rounded");
    Label(title,
          "<b><size=44>Merge <color=#FFCC33>Kickoff</color></size></b> <sprite name=star>\n"
          "<color=#9FB4D9>user interface demo</color> <sprite name=coin> <b>1,250</b>",
          28, TextAnchor::MiddleCenter);

    // Button
    SceneObject* buttonArea = Row(column, "Button", 90);
    Fill(buttonArea, kAccent, "rounded");
    d.button = buttonArea->AddComponent<Button>();
    Label(buttonArea, "<b>PLAY</b>", 34, TextAnchor::MiddleCenter);

    // Slider: a track, a fill and a round handle.
    SceneObject* sliderArea = Row(column, "Volume", 70);
    SceneObject* track = Child("Track", sliderArea);
    // The anchors span the parent's width, so the size's x is a difference: the track is 40 units
    // narrower than its area, 20 on each side, and 16 high.
    RectLayout::Set(*track->GetRectTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-40, 16});
    Fill(track, kField, "rounded");
    SceneObject* fillArea = Child("Fill", track);
    RectLayout::StretchOverParent(*fillArea->GetRectTransform());
    Fill(fillArea, kAccent, "rounded")->SetRaycastTarget(false);
    SceneObject* handle = Child("Handle", track);
    RectLayout::Set(*handle->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {44, 44});
    Fill(handle, Color::White(), "circle")->SetRaycastTarget(false);
    // A fully transparent image still takes part in hit testing, so a press can start anywhere in
    // the area and not just on the thin track. The toggle's area does the same.
    Fill(sliderArea, Color::Clear());
    d.slider = sliderArea->AddComponent<Slider>();
    d.slider->SetFillRect(fillArea->GetRectTransform());
    d.slider->SetHandleRect(handle->GetRectTransform());
    d.slider->SetTargetGraphic(handle->GetComponent<Image>());
    // Set once the fill and handle are known, and without raising the change event.
    d.slider->SetValueWithoutNotify(0.3f);

    // Toggle: a box with a check mark and a caption.
    SceneObject* toggleArea = Row(column, "Sound", 70);
    SceneObject* box = Child("Box", toggleArea);
    RectLayout::Set(*box->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {56, 56});
    Fill(box, kField, "rounded");
    SceneObject* check = Child("Check", box);
    RectLayout::Set(*check->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {36, 36});
    Fill(check, kGold, "star")->SetRaycastTarget(false);
    // The caption starts at 76: the box's 56 units and a gap of 20.
    Label(toggleArea, "effects", 28, TextAnchor::MiddleLeft, {76, 0});
    Fill(toggleArea, Color::Clear());
    d.toggle = toggleArea->AddComponent<Toggle>();
    d.toggle->SetTargetGraphic(box->GetComponent<Image>());
    d.toggle->SetGraphic(check->GetComponent<Image>());

    // Text input with a placeholder.
    SceneObject* inputArea = Row(column, "Name", 80);
    Fill(inputArea, kField, "rounded");
    Text* placeholder =
        Label(inputArea, "<color=#8090A0>type a name</color>", 28, TextAnchor::MiddleLeft, {18, 0});
    Text* typed = Label(inputArea, "", 28, TextAnchor::MiddleLeft, {18, 0});
    // Typed text is shown as it is, so a name containing angle brackets isn't read as markup.
    typed->SetRichText(false);
    d.input = inputArea->AddComponent<InputField>();
    d.input->SetTextComponent(typed);
    d.input->SetPlaceholder(placeholder);
    // The scripted "Kickoff FC" has 10 characters and fits.
    d.input->SetCharacterLimit(16);

    // Dropdown.
    SceneObject* dropArea = Row(column, "Kind", 80);
    Fill(dropArea, kField, "rounded");
    Text* caption = Label(dropArea, "", 28, TextAnchor::MiddleLeft, {18, 0});
    Label(dropArea, "\u25BC", 26, TextAnchor::MiddleRight, {}, {-22, 0});
    d.dropdown = dropArea->AddComponent<Dropdown>();
    d.dropdown->SetCaptionText(caption);
    // The script works out where to click in the open list from this height, so its 64 must change
    // along with this one.
    d.dropdown->SetItemHeight(64);
    // ShowStatus uses the chosen index for its own list of sprite names too, so both lists need
    // the same order and length.
    d.dropdown->SetOptions({"Passer", "Shooter", "Sprinter"});

    // What happened, in rich text.
    SceneObject* statusPanel = Child("Status", column);
    auto* statusElement = statusPanel->AddComponent<LayoutElement>();
    statusElement->SetPreferredHeight(150);
    // The one row with a flexible height, so it takes up whatever the column has left over.
    statusElement->SetFlexibleHeight(1);
    Fill(statusPanel, kPanel, "rounded");
    d.status = Label(statusPanel, "", 22, TextAnchor::UpperLeft, {24, 12}, {-24, -12});

    BuildShowcase(d, column);
}

// Rebuilds the whole text from the widgets' current values rather than from an event's argument,
// which is why every listener can share it.
void ShowStatus(Demo& d) {
    static const char* kinds[] = {"passer", "shooter", "sprinter"};
    const int kind = d.dropdown->GetValue();
    std::string s = "<b>Events</b>\n";
    s += "Play pressed <color=#FFCC33>" + std::to_string(d.presses) + "</color> times\n";
    // Adding 0.5 before the cast rounds to the nearest percent: 0.456 becomes 46.1 and shows as
    // 46%.
    s += "Volume <color=#33AAFF>" + std::to_string(static_cast<int>(d.slider->GetValue() * 100.0f + 0.5f)) +
         "%</color>\n";
    s += std::string("Sound ") +
         (d.toggle->GetIsOn() ? "<color=#66DD66>on</color>" : "<color=#FF6655>off</color>") + "\n";
    s += "Name <b>" + (d.input->GetText().empty() ? std::string("-") : d.input->GetText()) + "</b>\n";
    s += std::string("Kind <sprite name=") + kinds[kind] + "> " + d.dropdown->GetOptions()[kind];
    d.status->SetText(s);
}

// Steps the spinner by 45 degrees every eight frames, as a stepped loading spinner does.
class StepSpinner : public Behaviour {
protected:
    void OnUpdate() override {
        // Counts updates, not seconds, so the speed follows the frame rate. The first turn comes
        // on the 8th update, and a full circle takes 8 turns, or 64 updates.
        if (++m_frame % 8 != 0) return;
        GetTransform()->SetLocalRotation(GetTransform()->GetLocalRotation() * Quaternion::Euler(0, 0, -45));
    }

private:
    int m_frame = 0;
};

// Frame-numbered steps of the scripted run.
class Script : public Behaviour {
public:
    // Pairs of a frame number and an action. They need no sorting, and those sharing a frame run
    // in the order they were added. A step must not add to this list, since OnUpdate is iterating
    // over it.
    std::vector<std::pair<std::int64_t, std::function<void()>>> steps;

protected:
    void OnUpdate() override {
        // Counting starts at 1, so a step numbered 0 would never run.
        const std::int64_t frame = ++m_frame;
        for (auto& [at, step] : steps)
            if (at == frame) step();
    }

private:
    std::int64_t m_frame = 0;
};

void AddScript(Demo& d) {
    // No frame has run yet, so layout is forced here. The positions below are measured once and
    // stored in the steps, and would be wrong if taken before the widgets had their final places.
    Canvas::ForceUpdateCanvases();
    EventSystem* events = EventSystem::Current();
    auto* script = SceneObject::Create("Script")->AddComponent<Script>();
    const Vector2 play = Centre(d.button->GetSceneObject());
    const Rect slider = RectLayout::ScreenRect(*d.slider->GetRectTransform());
    const Vector2 sound = Centre(d.toggle->GetSceneObject());
    const Vector2 name = Centre(d.input->GetSceneObject());
    const Vector2 kind = Centre(d.dropdown->GetSceneObject());
    auto& s = script->steps;
    // Two separate clicks, so the status should count 2 presses.
    s.push_back({5, [=] { events->InjectClick(play); }});
    s.push_back({12, [=] { events->InjectClick(play); }});
    // One step feeds in the whole drag: a press at 30% of the width, eight even moves and a
    // release at 70%. For an area from 0 to 100 the points are 30, then 35, 40 and so on to 70.
    s.push_back({20, [=] {
                     const float y = slider.Center().y;
                     const float x0 = slider.x + slider.width * 0.3f, x1 = slider.x + slider.width * 0.7f;
                     events->InjectPointer(Vector2(x0, y), true);
                     for (int i = 1; i <= 8; ++i)
                         events->InjectPointer(Vector2(x0 + (x1 - x0) * i / 8.0f, y), true);
                     events->InjectPointer(Vector2(x1, y), false);
                 }});
    s.push_back({35, [=] { events->InjectClick(sound); }});
    s.push_back({42, [=] { events->InjectClick(name); }});
    // The click four frames earlier selects the field first. Capturing by value copies the Demo
    // that d refers to; the copied pointers still lead to the same widgets.
    s.push_back({46, [=] { d.input->AppendText("Kickoff FC"); }});
    s.push_back({50, [=] { events->InjectClick(kind); }});
    s.push_back({58, [=] {
                     // The list hangs below the dropdown; the third option's centre.
                     const float item =
                         64.0f *
                         d.dropdown->GetSceneObject()->GetComponentInParent<Canvas>()->GetScaleFactor();
                     // Down from the dropdown's centre: 40 units, half its 80-unit row, reach the
                     // lower edge, and two and a half items of 64 reach the third option's middle.
                     // That is 200 units, or 400 pixels at a scale factor of 2.
                     events->InjectClick(Vector2(kind.x, kind.y - 40.0f * item / 64.0f - item * 2.5f));
                 }});
    // Opens the list again with 20 of the 90 frames to go, so the saved picture shows it open.
    s.push_back({70, [=] { events->InjectClick(kind); }});
}

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    options.window.title = "UI demo";
    const auto line = ParseHostOptions(argc, argv, options, kUsage);
    if (!line.run) return line.exitCode;

    AppHost host(options);  // first: the window outlives the runtime
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    host.Attach(*runtime);
    AddUiSystems(*runtime);

    Demo demo;
    Build(demo);
    demo.spinner->AddComponent<StepSpinner>();
    // Listeners are attached only after Build, so ShowStatus can't be called while some of the
    // pointers are still null.
    demo.button->OnClick().AddListener([&demo] {
        ++demo.presses;
        ShowStatus(demo);
    });
    demo.slider->OnValueChanged().AddListener([&demo](float) { ShowStatus(demo); });
    demo.toggle->OnValueChanged().AddListener([&demo](bool) { ShowStatus(demo); });
    demo.input->OnValueChanged().AddListener([&demo](std::string) { ShowStatus(demo); });
    demo.dropdown->OnValueChanged().AddListener([&demo](std::int32_t) { ShowStatus(demo); });
    // No event has fired yet, so the starting values have to be written out by hand.
    ShowStatus(demo);

    if (!options.screenshotPath.empty()) AddScript(demo);
    return RunAndReport(host, *runtime) ? 0 : 1;
}
