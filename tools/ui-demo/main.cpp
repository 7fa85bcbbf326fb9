// The user interface's demo: a screen with a button, a slider, a toggle, a text input, a
// dropdown and rich text, laid out by layout groups.
//   ui-demo [--screenshot PATH] [--frames N] [--hidden]
// With --screenshot the frames run on a fixed 1/60 s step while scripted input presses the
// widgets (button, slider drag, toggle, typing, dropdown choice, dropdown opened again), the
// last frame is saved as a PNG, and the demo exits. 90 frames play the whole script.
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/PausableClock.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Window.h"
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
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

const Color kPanel{0.12f, 0.14f, 0.2f, 1.0f};
const Color kField{0.22f, 0.25f, 0.33f, 1.0f};
const Color kAccent{0.2f, 0.6f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};

bool ParseCount(std::string_view text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

SceneObject* Child(const std::string& name, SceneObject* parent) { return CreateUiObject(name, parent->GetTransform()); }

Image* Fill(SceneObject* o, Color color, const char* sprite = nullptr) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (sprite) image->SetSpriteName(sprite);
    if (sprite && std::string_view(sprite) == "rounded") {
        // Round corners that keep their shape however far the panel stretches.
        image->SetType(ImageType::Sliced);
        image->SetSliceBorder(16);
        image->SetSliceScale(1.6f);
    }
    return image;
}

Text* Label(SceneObject* parent, const std::string& text, float size, TextAnchor alignment, Vector2 offsetMin = {},
            Vector2 offsetMax = {}) {
    SceneObject* o = Child("Label", parent);
    RectLayout::StretchOverParent(*o->GetRectTransform());
    o->GetRectTransform()->SetOffsetMin(offsetMin);
    o->GetRectTransform()->SetOffsetMax(offsetMax);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(alignment);
    t->SetRaycastTarget(false);
    return t;
}

// A row of the column: a caption on the left third, the widget's area on the right.
SceneObject* Row(SceneObject* column, const std::string& caption, float height) {
    SceneObject* row = Child(caption + " row", column);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    Label(row, caption, 30, TextAnchor::MiddleLeft);
    SceneObject* area = Child(caption, row);
    RectLayout::Set(*area->GetRectTransform(), {0.33f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    return area;
}

Vector2 Centre(SceneObject* o) { return RectLayout::ScreenRect(*o->GetRectTransform()).Center(); }

struct Demo {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* input = nullptr;
    Dropdown* dropdown = nullptr;
    Text* status = nullptr;
    int presses = 0;
};

void Build(Demo& d) {
    SceneObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(540, 1080));
    scaler->SetMatchWidthOrHeight(0.5f);
    Fill(root, Color(0.06f, 0.08f, 0.12f, 1.0f));

    SceneObject* column = Child("Column", root);
    RectLayout::StretchOverParent(*column->GetRectTransform());
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding(30, 30, 40, 40);
    layout->SetSpacing(22);
    layout->SetChildForceExpandHeight(false);

    SceneObject* title = Child("Title", column);
    title->AddComponent<LayoutElement>()->SetPreferredHeight(150);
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
    RectLayout::Set(*track->GetRectTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-40, 16});
    Fill(track, kField, "rounded");
    SceneObject* fillArea = Child("Fill", track);
    RectLayout::StretchOverParent(*fillArea->GetRectTransform());
    Fill(fillArea, kAccent, "rounded")->SetRaycastTarget(false);
    SceneObject* handle = Child("Handle", track);
    RectLayout::Set(*handle->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {44, 44});
    Fill(handle, Color::White(), "circle")->SetRaycastTarget(false);
    Fill(sliderArea, Color::Clear());
    d.slider = sliderArea->AddComponent<Slider>();
    d.slider->SetFillRect(fillArea->GetRectTransform());
    d.slider->SetHandleRect(handle->GetRectTransform());
    d.slider->SetTargetGraphic(handle->GetComponent<Image>());
    d.slider->SetValueWithoutNotify(0.3f);

    // Toggle: a box with a check mark and a caption.
    SceneObject* toggleArea = Row(column, "Sound", 70);
    SceneObject* box = Child("Box", toggleArea);
    RectLayout::Set(*box->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {56, 56});
    Fill(box, kField, "rounded");
    SceneObject* check = Child("Check", box);
    RectLayout::Set(*check->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {36, 36});
    Fill(check, kGold, "star")->SetRaycastTarget(false);
    Label(toggleArea, "effects", 28, TextAnchor::MiddleLeft, {76, 0});
    Fill(toggleArea, Color::Clear());
    d.toggle = toggleArea->AddComponent<Toggle>();
    d.toggle->SetTargetGraphic(box->GetComponent<Image>());
    d.toggle->SetGraphic(check->GetComponent<Image>());

    // Text input with a placeholder.
    SceneObject* inputArea = Row(column, "Name", 80);
    Fill(inputArea, kField, "rounded");
    Text* placeholder = Label(inputArea, "<color=#8090A0>type a name</color>", 28, TextAnchor::MiddleLeft, {18, 0});
    Text* typed = Label(inputArea, "", 28, TextAnchor::MiddleLeft, {18, 0});
    typed->SetRichText(false);
    d.input = inputArea->AddComponent<InputField>();
    d.input->SetTextComponent(typed);
    d.input->SetPlaceholder(placeholder);
    d.input->SetCharacterLimit(16);

    // Dropdown.
    SceneObject* dropArea = Row(column, "Kind", 80);
    Fill(dropArea, kField, "rounded");
    Text* caption = Label(dropArea, "", 28, TextAnchor::MiddleLeft, {18, 0});
    Label(dropArea, "\u25BC", 26, TextAnchor::MiddleRight, {}, {-22, 0});
    d.dropdown = dropArea->AddComponent<Dropdown>();
    d.dropdown->SetCaptionText(caption);
    d.dropdown->SetItemHeight(64);
    d.dropdown->SetOptions({"Passer", "Shooter", "Sprinter"});

    // What happened, in rich text.
    SceneObject* statusPanel = Child("Status", column);
    auto* statusElement = statusPanel->AddComponent<LayoutElement>();
    statusElement->SetPreferredHeight(220);
    statusElement->SetFlexibleHeight(1);
    Fill(statusPanel, kPanel, "rounded");
    d.status = Label(statusPanel, "", 26, TextAnchor::UpperLeft, {24, 18}, {-24, -18});
}

void ShowStatus(Demo& d) {
    static const char* kinds[] = {"passer", "shooter", "sprinter"};
    const int kind = d.dropdown->GetValue();
    std::string s = "<b>Events</b>\n";
    s += "Play pressed <color=#FFCC33>" + std::to_string(d.presses) + "</color> times\n";
    s += "Volume <color=#33AAFF>" + std::to_string(static_cast<int>(d.slider->GetValue() * 100.0f + 0.5f)) + "%</color>\n";
    s += std::string("Sound ") + (d.toggle->GetIsOn() ? "<color=#66DD66>on</color>" : "<color=#FF6655>off</color>") + "\n";
    s += "Name <b>" + (d.input->GetText().empty() ? std::string("-") : d.input->GetText()) + "</b>\n";
    s += std::string("Kind <sprite name=") + kinds[kind] + "> " + d.dropdown->GetOptions()[kind];
    d.status->SetText(s);
}

// Frame-numbered steps of the scripted run.
class Script : public Behaviour {
public:
    std::vector<std::pair<std::int64_t, std::function<void()>>> steps;

protected:
    void OnUpdate() override {
        const std::int64_t frame = ++m_frame;
        for (auto& [at, step] : steps)
            if (at == frame) step();
    }

private:
    std::int64_t m_frame = 0;
};

void AddScript(Demo& d) {
    Canvas::ForceUpdateCanvases();
    EventSystem* events = EventSystem::Current();
    auto* script = SceneObject::Create("Script")->AddComponent<Script>();
    const Vector2 play = Centre(d.button->GetSceneObject());
    const Rect slider = RectLayout::ScreenRect(*d.slider->GetRectTransform());
    const Vector2 sound = Centre(d.toggle->GetSceneObject());
    const Vector2 name = Centre(d.input->GetSceneObject());
    const Vector2 kind = Centre(d.dropdown->GetSceneObject());
    auto& s = script->steps;
    s.push_back({5, [=] { events->InjectClick(play); }});
    s.push_back({12, [=] { events->InjectClick(play); }});
    s.push_back({20, [=] {
        const float y = slider.Center().y;
        const float x0 = slider.x + slider.width * 0.3f, x1 = slider.x + slider.width * 0.7f;
        events->InjectPointer(Vector2(x0, y), true);
        for (int i = 1; i <= 8; ++i) events->InjectPointer(Vector2(x0 + (x1 - x0) * i / 8.0f, y), true);
        events->InjectPointer(Vector2(x1, y), false);
    }});
    s.push_back({35, [=] { events->InjectClick(sound); }});
    s.push_back({42, [=] { events->InjectClick(name); }});
    s.push_back({46, [=] { d.input->AppendText("Kickoff FC"); }});
    s.push_back({50, [=] { events->InjectClick(kind); }});
    s.push_back({58, [=] {
        // The list hangs below the dropdown; the third option's centre.
        const float item = 64.0f * d.dropdown->GetSceneObject()->GetComponentInParent<Canvas>()->GetScaleFactor();
        events->InjectClick(Vector2(kind.x, kind.y - 40.0f * item / 64.0f - item * 2.5f));
    }});
    s.push_back({70, [=] { events->InjectClick(kind); }});
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    long frames = -1;
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc && ParseCount(argv[i + 1], frames)) {
            ++i;
        } else if (arg == "--hidden") {
            hidden = true;
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n", argv[i]);
            return 2;
        }
    }

    auto clock = std::make_unique<PausableClock>();
    PausableClock* realClock = clock.get();
    std::unique_ptr<Runtime> runtime =
        screenshot.empty() ? std::make_unique<Runtime>(std::move(clock)) : std::make_unique<Runtime>();

    WindowSettings settings;
    settings.title = "UI demo";
    settings.hidden = hidden;
    std::unique_ptr<Window> window = Window::Create(settings);
    if (!window) return 1;

    auto& platform = runtime->AddSystem<PlatformEvents>(window.get(), screenshot.empty() ? realClock : nullptr);
    runtime->AddSystem<GlRenderer>(window.get());
    AddUiSystems(*runtime);

    Demo demo;
    Build(demo);
    demo.button->OnClick().AddListener([&demo] {
        ++demo.presses;
        ShowStatus(demo);
    });
    demo.slider->OnValueChanged().AddListener([&demo](float) { ShowStatus(demo); });
    demo.toggle->OnValueChanged().AddListener([&demo](bool) { ShowStatus(demo); });
    demo.input->OnValueChanged().AddListener([&demo](std::string) { ShowStatus(demo); });
    demo.dropdown->OnValueChanged().AddListener([&demo](std::int32_t) { ShowStatus(demo); });
    ShowStatus(demo);

    if (screenshot.empty()) {
        RunFrames(*runtime, platform, frames);
        return 0;
    }
    AddScript(demo);
    const long total = frames < 1 ? 1 : frames;
    bool written = false;
    ScreenCapture::SetWrittenCallback([&](const std::string&) { written = true; });
    for (long f = 0; f < total && !runtime->IsQuitting(); ++f) {
        if (f == total - 1) ScreenCapture::CaptureScreenshot(screenshot);
        runtime->Step(1.0 / 60.0);
    }
    std::printf("%s: %s\n", written ? "screenshot written" : "screenshot failed", screenshot.c_str());
    return written ? 0 : 1;
}
