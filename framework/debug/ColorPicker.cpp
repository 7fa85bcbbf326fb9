/*
 * Lets the user pick a colour by dragging over a palette image or by giving a colour code.
 * Initialize makes a button for each palette that resolves and selects the first; a selection sets
 * the sprite and texture that later picks read. While a press that began inside the frame is held,
 * OnUpdate moves the aim, converts its screen position to a sprite pixel and hands that pixel's
 * colour to SetColor, which refreshes the field and previews. Validate and Cancel call their
 * callback, then hide the picker.
 */
#include "framework/debug/ColorPicker.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "framework/debug/PaletteButton.h"
#include "framework/debug/Palettes.h"
#include "framework/input/MobileInputs.h"

namespace BrisvaneTools::Pyxal {

using engine::Color;
using engine::Vector2;
using Pointer = MobileInputs::MobileInputs;

namespace {

const Color kSelected = Color::White();
const Color kUnselected = Color::Gray();

}  // namespace

// ---- palettes and their buttons ----

void ColorPicker::Initialize() {
    // The buttons must exist before one is selected; if none could be made, index 0 is out of
    // range and the selection does nothing.
    LoadPaletteButtons();
    SelectPaletteButon(0);
}

void ColorPicker::LoadPaletteButtons() {
    for (const engine::SpriteByName& name : textures) {
        const engine::Sprite* sprite = ResolvePalette(name);
        if (!sprite) {
            engine::LogWarning(
                "[Pyxal] The colour picker has no palette named \"{}\"; its button is left out.",
                name.GetName());
            // A skipped palette takes no slot, so button indexes can differ from indexes in
            // `textures`: if the second of three names fails, the third palette gets button 1.
            continue;
        }
        CreatePaletteButton(*sprite);
    }
}

PaletteButton* ColorPicker::CreatePaletteButton(const engine::Sprite& sprite) {
    // Taken before the button is appended, so it equals the slot the button will occupy and stays
    // valid for the click handler until the list is cleared.
    const std::int32_t index = static_cast<std::int32_t>(paletteButtons.size());
    engine::SceneObject* original = paletteButtonTemplate.Get();
    engine::RectTransform* holder = paletteHolder.Get();
    engine::SceneObject* copy = original && holder ? engine::Instantiate(*original, holder) : nullptr;
    PaletteButton* button = copy ? copy->GetComponent<PaletteButton>() : nullptr;
    if (!button) {
        // A template without a PaletteButton still yields a copy, which is destroyed here so that
        // it does not linger in the holder.
        if (copy) engine::Destroy(*copy);
        if (!m_reportedTemplate) {
            engine::LogError(
                "[Pyxal] The colour picker needs a paletteButtonTemplate carrying a PaletteButton "
                "and a paletteHolder to make its palette buttons.");
            // Reported once per picker; otherwise a bad template would log an error for each
            // palette.
            m_reportedTemplate = true;
        }
        return nullptr;
    }
    copy->SetActive(true);
    if (engine::Text* label = button->text.Get()) label->SetText(sprite.name);
    if (engine::Image* image = button->image.Get()) image->SetSprite(&sprite);
    if (engine::Button* b = button->button.Get()) {
        // Listeners copied from the template are dropped, leaving the selection below as the
        // click's action.
        b->OnClick().RemoveAllListeners();
        // A reference rather than a raw pointer, because the button may outlive the picker; a
        // click after that does nothing.
        engine::Ref<ColorPicker> self(this);
        b->OnClick().AddListener([self, index] {
            if (ColorPicker* picker = self.Get()) picker->SelectPaletteButon(index);
        });
    }
    paletteButtons.emplace_back(button);
    return button;
}

void ColorPicker::ClearPaletteButtons() {
    for (const auto& button : paletteButtons) {
        // A button destroyed elsewhere no longer resolves and is skipped. Clearing the list
        // afterwards makes the next button start at index 0 again.
        if (PaletteButton* b = button.Get()) engine::Destroy(*b->GetSceneObject());
    }
    paletteButtons.clear();
}

void ColorPicker::SelectPaletteButon(std::int32_t index) {
    // Out-of-range indexes leave the selection and the current palette unchanged.
    if (index < 0 || index >= static_cast<std::int32_t>(paletteButtons.size())) return;
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        PaletteButton* b = paletteButtons[i].Get();
        if (engine::Image* image = b ? b->image.Get() : nullptr) {
            image->SetColor(static_cast<std::int32_t>(i) == index ? kSelected : kUnselected);
        }
    }
    // The button keeps the palette it was made for, even if `textures` changed since.
    PaletteButton* chosen = paletteButtons[static_cast<std::size_t>(index)].Get();
    const engine::Image* image = chosen ? chosen->image.Get() : nullptr;
    if (image && image->GetSprite()) {
        SetTexture(*image->GetSprite());
    } else if (index < static_cast<std::int32_t>(textures.size())) {
        if (const engine::Sprite* sprite = ResolvePalette(textures[static_cast<std::size_t>(index)])) {
            SetTexture(*sprite);
        }
    }
}

void ColorPicker::SetTexture(const engine::Sprite& sprite) {
    if (engine::Image* image = textureImage.Get()) image->SetSprite(&sprite);
    // PixelAt and TextureCoordinate read these two, so they change together. The current colour
    // stays as it was until the next pick.
    m_sprite = sprite;
    texture = sprite.texture;
}

void ColorPicker::Show() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
}

void ColorPicker::Hide() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(false);
}

void ColorPicker::Validate() {
    // The callback runs before hiding, so a callback that calls Show still ends with the picker
    // hidden.
    if (onValidate) onValidate(color);
    Hide();
}

void ColorPicker::Cancel() {
    if (onCancel) onCancel();
    Hide();
}

// ---- colour ----

void ColorPicker::SetColor(Color c) {
    color = c;
    if (engine::InputField* field = inputfield.Get()) {
        // Set without notification, so a change listener on the field that leads back to
        // TrySetColor is not triggered by the picker's own update.
        field->SetTextWithoutNotify("#" + c.ToHexRGB());
        if (engine::Text* label = field->GetTextComponent()) {
            label->SetColor(
                Color::Lerp(Color::White(), Color::Black(), engine::Mathf::Clamp01(GetColorDarknessRatio())));
        }
    }
    for (const auto& preview : previews) {
        if (engine::Image* image = preview.Get()) image->SetColor(c);
    }
}

float ColorPicker::GetColorDarknessRatio() const {
    // Twice the mean of the channels, so it grows with brightness. SetColor clamps it and blends
    // the code's text from white to black: a mean of 0.25 gives 0.5, a mid grey, and any mean from
    // 0.5 up gives black.
    return (color.r + color.g + color.b) / 3.0f * 2.0f;
}

std::optional<Color> ColorPicker::PixelAt(int x, int y) const {
    if (!texture || !m_sprite) return std::nullopt;
    const engine::Rect& r = m_sprite->rect;
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    if (w <= 0 || h <= 0) return std::nullopt;
    // The far edges round to width/height; rows count from the bottom, the texture's from the top.
    const int cx = engine::Mathf::Clamp(x, 0, w - 1);
    // With a height of 64, y = 0 reads the sprite's last row, 63, while y = 64 is clamped to 63
    // and reads row 0. The sprite's own x and y are then added, since it may be one part of a
    // larger texture.
    const int cy = engine::Mathf::Clamp(y, 0, h - 1);
    return texture->GetPixel(static_cast<int>(r.x) + cx, static_cast<int>(r.y) + (h - 1 - cy));
}

void ColorPicker::TrySetColor(Vector2 pixel) {
    if (std::optional<Color> c = PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y))) SetColor(*c);
    // The aim appears even when no pixel could be read.
    ShowAim(true);
}

void ColorPicker::TrySetColor(const std::string& code) {
    Color parsed;
    // A code that does not parse, such as one half typed, leaves the colour and the aim as they
    // are.
    if (!Color::TryParseHtmlString(code, parsed)) return;
    SetColor(parsed);
    // A typed colour has no known place on the palette, so the aim is hidden until the next drag.
    ShowAim(false);
}

// ---- geometry ----

engine::Rect ColorPicker::Rect() const {
    const engine::RectTransform* frame = textureFrame.Get();
    return frame ? engine::RectLayout::ScreenRect(*frame) : engine::Rect();
}

bool ColorPicker::Inside(Vector2 p) const {
    const engine::Rect r = Rect();
    // All four edges count as inside; PixelAt's clamping covers the far ones.
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

Vector2 ColorPicker::ImageCoordinate(Vector2 p) const {
    const engine::Rect r = Rect();
    // A missing or collapsed frame gives the origin instead of a division by zero.
    if (r.width <= 0.0f || r.height <= 0.0f) return {};
    // Fractions of the frame, not clamped: with a left edge at 100 and a width of 200, x = 150
    // gives 0.25. On a sprite 128 wide, TextureCoordinate turns that into 32.
    return {(p.x - r.XMin()) / r.width, (p.y - r.YMin()) / r.height};
}

Vector2 ColorPicker::TextureCoordinate(Vector2 p) const {
    const Vector2 uv = ImageCoordinate(p);
    const float w = m_sprite ? m_sprite->rect.width : 0.0f;
    const float h = m_sprite ? m_sprite->rect.height : 0.0f;
    // nearbyint rounds halves to the even neighbour.
    return {std::nearbyint(uv.x * w), std::nearbyint(uv.y * h)};
}

void ColorPicker::Move(Vector2 m) {
    position = position + m * sensitivity;
    const engine::Rect r = Rect();
    // Clamped after the move, so the aim stays on the frame even when the finger slides off it.
    position.x = engine::Mathf::Clamp(position.x, r.XMin(), r.XMax());
    position.y = engine::Mathf::Clamp(position.y, r.YMin(), r.YMax());
    PlaceAim();
}

void ColorPicker::PlaceAim() {
    if (engine::RectTransform* aim = aimRT.Get()) aim->SetPosition({position.x, position.y, 0.0f});
}

void ColorPicker::ShowAim(bool shown) {
    if (engine::RectTransform* aim = aimRT.Get()) {
        if (engine::SceneObject* o = aim->GetSceneObject()) o->SetActive(shown);
    }
}

// ---- per-frame touch ----

void ColorPicker::OnUpdate() {
    const Vector2 finger = Pointer::position;
    if (Pointer::down) {
        // Where the press begins decides for the whole drag: one begun outside never picks, and
        // one begun inside goes on picking after leaving the frame.
        m_pressOnPalette = Inside(finger);
        if (m_pressOnPalette) {
            position = finger;
            pPosition = finger;
            movement = {};
            PlaceAim();
        }
        // The first frame places the aim without reading a colour; picking starts on the next held
        // frame.
        return;
    }
    if (!Pointer::hold) {
        m_pressOnPalette = false;
        return;
    }
    if (!m_pressOnPalette) return;
    position = finger;
    // Points from the finger back to its previous place, so Move makes the aim trail the finger.
    // From 100 to 110 with a sensitivity of 0.5, movement is -10 and the aim lands at 105. The
    // difference must be taken before pPosition is overwritten.
    movement = pPosition - finger;
    pPosition = finger;
    Move(movement);
    // Uses the clamped aim position, not the finger, so the colour matches what the aim shows.
    TrySetColor(TextureCoordinate(position));
}

void ColorPicker::OnDisable() {
    // A press that outlives the picker must not drag it when it opens again.
    m_pressOnPalette = false;
}

void ColorPicker::Describe(engine::TypeBuilder<ColorPicker>& t) {
    // Fields marked as not serialized are working state of the current session. TrySetColor is
    // overloaded, so the cast selects the version that takes a colour code.
    t.Name("BrisvaneTools.Pyxal.ColorPicker")
        .Base<engine::Behaviour>()
        .Field("textureFrame", &ColorPicker::textureFrame)
        .Field("aimRT", &ColorPicker::aimRT)
        .Field("textureImage", &ColorPicker::textureImage)
        .Field("text", &ColorPicker::text)
        .Field("inputfield", &ColorPicker::inputfield)
        .Field("paletteButtonTemplate", &ColorPicker::paletteButtonTemplate)
        .Field("paletteHolder", &ColorPicker::paletteHolder)
        .Field("previews", &ColorPicker::previews)
        .Field("sensitivity", &ColorPicker::sensitivity)
        .Field("textures", &ColorPicker::textures)
        .Field("position", &ColorPicker::position, {.serialized = false})
        .Field("color", &ColorPicker::color, {.serialized = false})
        .Field("pPosition", &ColorPicker::pPosition, {.serialized = false})
        .Field("movement", &ColorPicker::movement, {.serialized = false})
        .Method("Initialize", &ColorPicker::Initialize)
        .Method("SelectPaletteButon", &ColorPicker::SelectPaletteButon, {.params = {{"index"}}})
        .Method("Show", &ColorPicker::Show)
        .Method("Hide", &ColorPicker::Hide)
        .Method("Validate", &ColorPicker::Validate)
        .Method("Cancel", &ColorPicker::Cancel)
        .Method("TrySetColor",
                static_cast<void (ColorPicker::*)(const std::string&)>(&ColorPicker::TrySetColor),
                {.params = {{"code"}}});
}

}  // namespace BrisvaneTools::Pyxal
