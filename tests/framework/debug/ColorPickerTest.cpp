// The colour picker: touches taken only for a press that began on the palette, the aim kept
// on the palette, pixel lookup inside the sprite (offset in its sheet, rows top-down),
// palette buttons, colour codes (a failed parse changes nothing), confirm and cancel.
#include "framework/debug/ColorPicker.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/PaletteButton.h"
#include "framework/debug/Palettes.h"
#include "framework/input/MobileInputs.h"

namespace {

using namespace BrisvaneTools::Pyxal;
using BrisvaneTools::MobileInputs::MobileInputs;
using engine::Color;
using engine::Vector2;

// One step of an 8-bit channel is about 0.004, so the default tolerance allows roughly five steps.
void ExpectColorNear(Color a, Color b, float tolerance = 0.02f) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
    EXPECT_NEAR(a.a, b.a, tolerance);
}

// Makes a UI object whose rectangle is centred on the given screen position.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::SceneObject* o = engine::CreateUiObject(name, parent);
    engine::RectTransform* r = o->GetRectTransform();
    r->SetSizeDelta(size);
    r->SetPosition({position.x, position.y, 0.0f});
    return r;
}

// A picker whose 256 x 128 palette spans x 372..628 and y 836..964 on the screen, with
// the three generated palettes, a code field, two previews and a Validate button below.
class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer state is static and shared by all tests. It is reset here and in TearDown,
        // so a press cannot carry over into another test.
        MobileInputs::Reset();
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterDebugTypes(engine::TypeRegistry::Global());
        engine::SceneObject* root = engine::CreateUiObject("picker");
        picker = root->AddComponent<ColorPicker>();
        // Centred on (500, 900) with half sizes 128 and 64, which gives 372..628 across and
        // 836..964 up. The edge tests rely on these numbers.
        picker->textureFrame = Rect("frame", root->GetTransform(), {500, 900}, {256, 128});
        picker->textureImage = picker->textureFrame->GetSceneObject()->AddComponent<engine::Image>();
        picker->aimRT = Rect("aim", root->GetTransform(), {0, 0}, {10, 10});
        engine::RectTransform* field = Rect("code", root->GetTransform(), {500, 700}, {200, 40});
        engine::InputField* input = field->GetSceneObject()->AddComponent<engine::InputField>();
        engine::RectTransform* label = Rect("label", field, {500, 700}, {200, 40});
        input->SetTextComponent(label->GetSceneObject()->AddComponent<engine::Text>());
        picker->inputfield = input;
        for (const char* name : {"preview1", "preview2"}) {
            picker->previews.emplace_back(Rect(name, root->GetTransform(), {300, 600}, {20, 20})
                                              ->GetSceneObject()
                                              ->AddComponent<engine::Image>());
        }
        picker->paletteHolder = Rect("holder", root->GetTransform(), {500, 500}, {300, 60});

        engine::SceneObject* tpl = engine::CreateUiObject("paletteButton");
        PaletteButton* pb = tpl->AddComponent<PaletteButton>();
        pb->image = tpl->AddComponent<engine::Image>();
        pb->button = tpl->AddComponent<engine::Button>();
        pb->text = engine::CreateUiObject("label", tpl->GetTransform())->AddComponent<engine::Text>();
        // The template stays inactive because it only serves as the source for the palette
        // buttons.
        tpl->SetActive(false);
        picker->paletteButtonTemplate = tpl;

        for (const std::string& name : PaletteNames()) picker->textures.emplace_back(name);
        // Comes after all the wiring, since it builds the palette buttons from the template, the
        // holder and the texture names set above.
        picker->Initialize();
        // Blue is the starting colour that tests compare with to show that a touch took nothing.
        picker->SetColor(Color::Blue());
        runtime.Step(0.016);
    }
    void TearDown() override { MobileInputs::Reset(); }

    // One frame of the shared pointer state, as a tick would leave it.
    void Frame(bool down, bool hold, Vector2 at) {
        // Writes the shared state by hand and then runs one frame, in which the picker reads it.
        MobileInputs::down = down;
        MobileInputs::hold = hold;
        MobileInputs::position = at;
        runtime.Step(0.016);
    }
    Vector2 Aim() const {
        const engine::Vector3 p = picker->aimRT->GetPosition();
        return {p.x, p.y};
    }
    // Uses the picker's own mapping from screen to pixel, so the drag tests check which point is
    // sampled, not whether the mapping is right. The lookup tests cover the pixels themselves. A
    // palette must be selected, as the optional is dereferenced unchecked.
    Color PaletteAt(Vector2 screen) const {
        const Vector2 px = picker->TextureCoordinate(screen);
        return *picker->PixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    engine::Runtime runtime;
    ColorPicker* picker = nullptr;
};

TEST_F(ColorPickerTest, APressOnThePaletteAimsThenADragTakesColoursFromTheAim) {
    const Vector2 press{400, 850}, next{560, 950};
    Frame(true, false, press);
    EXPECT_EQ(Aim(), press);
    EXPECT_EQ(picker->GetColor(), Color::Blue());  // a press takes no colour

    // First drag frame: the aim lands on the press point (not a point of an older drag).
    Frame(false, true, next);
    // The aim runs one frame behind the finger: this frame uses the press point although the
    // finger is already at next.
    EXPECT_EQ(Aim(), press);
    ExpectColorNear(picker->GetColor(), PaletteAt(press));
    // The finger has moved on to (600, 960), but the aim and the colour now come from next.
    Frame(false, true, {600, 960});
    EXPECT_EQ(Aim(), next);
    ExpectColorNear(picker->GetColor(), PaletteAt(next));
    EXPECT_TRUE(picker->aimRT->GetSceneObject()->IsActiveSelf());
}

TEST_F(ColorPickerTest, AFingerThatWentDownOffThePaletteChangesNothing) {
    // Resting on Validate below the palette, then sliding over it.
    Frame(true, true, {500, 600});
    // The first point is still below the palette (610 < 836), the other two are over it. The place
    // where the press began decides, so none of them takes a colour.
    for (const Vector2 at : {Vector2{500, 610}, Vector2{500, 900}, Vector2{450, 880}}) Frame(false, true, at);
    EXPECT_EQ(picker->GetColor(), Color::Blue());
    // Released and pressed on the palette again: that press takes colours.
    Frame(false, false, {450, 880});
    Frame(true, true, {450, 880});
    // As in any first drag frame, the colour comes from the press point (450, 880), which is
    // enough to replace the blue.
    Frame(false, true, {460, 890});
    EXPECT_NE(picker->GetColor(), Color::Blue());
}

TEST_F(ColorPickerTest, DraggingBeyondThePaletteKeepsTheAimOnItsEdgeAndTheLookupInside) {
    struct Case {
        const char* what;
        Vector2 beyond;
        Vector2 edge;
    };
    // Each axis is limited on its own to 372..628 and 836..964, so a point beyond both limits ends
    // up in a corner.
    const Case cases[] = {
        {"past the top right", {2000, 1900}, {628, 964}},
        {"past the bottom left", {-50, -80}, {372, 836}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Releases first, so the second case starts with a press of its own instead of continuing
        // the previous drag.
        Frame(false, false, {500, 900});
        Frame(true, true, {500, 900});
        Frame(false, true, c.beyond);  // the aim goes to the press point first
        Frame(false, true, c.beyond);
        EXPECT_EQ(Aim(), c.edge);
        // The far edge's coordinate equals the sprite's size; the colour is the last column/row's.
        ExpectColorNear(picker->GetColor(),
                        *picker->PixelAt(c.edge.x > 500 ? 127 : 0, c.edge.y > 900 ? 127 : 0));
    }
}

TEST(ColorPickerPixels, LookupsStayInTheSpriteCountRowsFromTheBottomAndHonourItsOffset) {
    engine::Runtime runtime;
    ColorPicker* picker = engine::SceneObject::Create("picker")->AddComponent<ColorPicker>();
    // Without a sprite there is nothing to look up, so the result is empty instead of a default
    // colour.
    EXPECT_FALSE(picker->PixelAt(0, 0).has_value());  // no palette yet
    struct Case {
        const char* palette;
        int x, y;
        Color expected;
    };
    // Indexes are limited to 0..127 before the sprite's offset applies: (-40, 500) becomes (0,
    // 127), the top left, and x = 128 becomes 127. Without the limit, a lookup in the greys could
    // land on a neighbouring palette in the sheet.
    const Case cases[] = {
        {"PaletteHue", 0, 0, Color::White()},                 // bottom row: no saturation
        {"PaletteHue", 0, 127, Color::Red()},                 // top row: full saturation
        {"PaletteHue", -40, 500, Color::Red()},               // clamped into the sprite
        {"PaletteShade", 0, 0, Color::Black()},               // bottom row: no brightness
        {"PaletteGreys", 0, 64, Color::Black()},              // left column of a sprite at an offset
        {"PaletteGreys", 128, 64, Color::White()},            // the far edge (= width) is the last column
        {"PaletteGreys", 1000000, -1000000, Color::White()},  // far outside
    };
    for (const Case& c : cases) {
        const engine::Sprite* sprite = PaletteSprites().Find(c.palette);
        ASSERT_NE(sprite, nullptr) << c.palette;
        picker->SetTexture(*sprite);
        ExpectColorNear(*picker->PixelAt(c.x, c.y), c.expected);
    }
    // Makes sure that the greys really start at an offset, as their cases would prove nothing
    // about it otherwise.
    EXPECT_GT(PaletteSprites().Find("PaletteGreys")->rect.x, 0.0f);
}

TEST_F(ColorPickerTest, SelectingAPaletteWhitensItsButtonAndSwapsTheImage) {
    // One button for each texture name added in the set-up, in the same order.
    ASSERT_EQ(picker->paletteButtons.size(), 3u);
    EXPECT_EQ(picker->paletteButtons[0]->text->GetText(), "PaletteHue");
    picker->SelectPaletteButon(1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(picker->paletteButtons[i]->image->GetColor(), i == 1 ? Color::White() : Color::Gray()) << i;
    }
    EXPECT_EQ(picker->textureImage->GetSprite()->name, "PaletteShade");
    // A click on the third button selects the third palette.
    picker->paletteButtons[2]->button->Press();
    EXPECT_EQ(picker->textureImage->GetSprite()->name, "PaletteGreys");
    // One past the end and one before the start: both are ignored, and the third palette stays
    // selected.
    for (const int outside : {3, -1}) {
        picker->SelectPaletteButon(outside);
        EXPECT_EQ(picker->textureImage->GetSprite()->name, "PaletteGreys");
        EXPECT_EQ(picker->paletteButtons[2]->image->GetColor(), Color::White());
    }
}

TEST_F(ColorPickerTest, OnlyAColourCodeThatParsesIsApplied) {
    picker->TrySetColor(std::string("#ff0000"));
    EXPECT_EQ(picker->GetColor(), Color::Red());
    // The code field is rewritten in the picker's own form, with upper-case digits.
    EXPECT_EQ(picker->inputfield->GetText(), "#FF0000");
    // The aim is hidden, as a typed colour does not come from a point on the palette.
    EXPECT_FALSE(picker->aimRT->GetSceneObject()->IsActiveSelf());
    // The two ratios tested here match twice the mean of red, green and blue: 2 * 1/3 for red and
    // 2 * 1 = 2 for white. The text's grey is one minus the ratio, so 1 - 2/3 = 1/3 for red.
    EXPECT_FLOAT_EQ(picker->GetColorDarknessRatio(), 2.0f / 3.0f);
    ExpectColorNear(picker->inputfield->GetTextComponent()->GetColor(),
                    Color(1.0f / 3, 1.0f / 3, 1.0f / 3, 1), 1e-4f);
    for (const auto& preview : picker->previews) EXPECT_EQ(preview->GetColor(), Color::Red());

    // Shown again by hand, so that a failed parse which still hides the aim would be noticed.
    picker->aimRT->GetSceneObject()->SetActive(true);
    for (const char* bad : {"#12", "#GGGGGG", "", "not a colour"}) {
        picker->TrySetColor(std::string(bad));
        EXPECT_EQ(picker->GetColor(), Color::Red()) << bad;
        EXPECT_TRUE(picker->aimRT->GetSceneObject()->IsActiveSelf()) << bad;
    }
    // Colour names are accepted as well as codes.
    picker->TrySetColor(std::string("white"));
    EXPECT_EQ(picker->GetColor(), Color::White());
    EXPECT_FLOAT_EQ(picker->GetColorDarknessRatio(), 2.0f);  // limited only for the text colour
}

TEST_F(ColorPickerTest, ValidateHandsTheColourOverAndCancelDoesNot) {
    int validated = 0, cancelled = 0;
    Color chosen;
    picker->onValidate = [&](Color c) {
        ++validated;
        chosen = c;
    };
    picker->onCancel = [&] { ++cancelled; };
    picker->Cancel();
    // Cancel calls only its own callback and then the picker is hidden, just as after Validate.
    EXPECT_EQ(validated, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(picker->GetSceneObject()->IsActiveSelf());
    // Cancel switched the picker off, so it has to be shown again before the second half.
    picker->Show();
    picker->SetColor(Color::Green());
    picker->Validate();
    EXPECT_EQ(validated, 1);
    EXPECT_EQ(chosen, Color::Green());
    EXPECT_FALSE(picker->GetSceneObject()->IsActiveSelf());
}

}  // namespace

namespace {

// The authored picker: its code field, buttons and palette buttons are wired in data.
TEST(ColorPickerTemplate, CodeFieldAndButtonsReachThePicker) {
    // This test does not use the fixture and may run alone, so it registers the types itself.
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterDebugTypes(engine::TypeRegistry::Global());
    engine::Runtime runtime;
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    // Starts before the template is loaded, so the checks at the end also cover messages from
    // loading and copying.
    engine::LogCapture logs;
    engine::SceneObject* original = engine::Templates::Load("templates/pyxal/ColorPicker.json");
    ASSERT_NE(original, nullptr);
    // The test works on a copy, as the program would, and leaves the loaded template as it is.
    engine::SceneObject* copy = engine::Instantiate(*original);
    ColorPicker* picker = copy->GetComponent<ColorPicker>();
    ASSERT_NE(picker, nullptr);
    picker->Initialize();
    ASSERT_EQ(picker->paletteButtons.size(), 3u);
    EXPECT_EQ(picker->textureImage->GetSprite()->name, "PaletteHue");

    // Raises the field's event instead of calling the picker, so the test fails if the connection
    // in the template's data is missing.
    picker->inputfield->OnEndEdit().Invoke("#00FF00");
    EXPECT_EQ(picker->GetColor(), Color::Green());
    picker->paletteButtons[2]->button->Press();
    EXPECT_EQ(picker->textureImage->GetSprite()->name, "PaletteGreys");

    Color chosen;
    picker->onValidate = [&](Color c) { chosen = c; };
    engine::Button* validate = nullptr;
    // The button is found by its object's name, so renaming it in the template breaks this test.
    for (engine::Button* b : copy->GetComponentsInChildren<engine::Button>()) {
        if (b->GetSceneObject()->GetName() == "Validate") validate = b;
    }
    ASSERT_NE(validate, nullptr);
    validate->Press();
    // Still the green typed above: changing the palette in between does not change the colour.
    EXPECT_EQ(chosen, Color::Green());
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(logs.Count(engine::LogKind::Error), 0);
    EXPECT_EQ(logs.Count(engine::LogKind::Warning), 0);
}

}  // namespace
