#pragma once
// The console's modal colour chooser: drag the aim over a palette to take the colour under
// it, or type a colour code; Validate() hands the colour to onValidate.
//
// Sections: fields, palettes and their buttons, colour, geometry, per-frame touch.
//
// How the console window hosts it: the picker is a child of the window (drawn in screen
// space, so pointer pixels and its positions agree); the window sets `textures` from the
// settings' palettes and calls Initialize() once, Hide()s it when the console closes; a
// colour widget calls Show(), SetColor(value) and sets onValidate. Touches come from the
// shared pointer state (MobileInputs), ticked by the promotional hand each frame.
//
// A drag takes colours only when its press began on the palette (a finger resting on
// Validate changes nothing), and the first drag frame moves from the press point. A colour
// code that does not parse leaves the colour as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteByName.h"

namespace engine {
class RectTransform;
class Image;
class Text;
class InputField;
class SceneObject;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class PaletteButton;

class ColorPicker : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> textureFrame;
    engine::Ref<engine::RectTransform> aimRT;
    engine::Ref<engine::Image> textureImage;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::InputField> inputfield;
    engine::Ref<engine::SceneObject> paletteButtonTemplate;
    engine::Ref<engine::RectTransform> paletteHolder;
    std::vector<engine::Ref<engine::Image>> previews;
    float sensitivity = 1.0f;
    std::vector<engine::SpriteByName> textures;  // palettes (Palettes.h), set by the window
    engine::Vector2 position;
    std::shared_ptr<engine::Texture> texture;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    std::function<void(engine::Color)> onValidate;
    std::function<void()> onCancel;
    std::vector<engine::Ref<PaletteButton>> paletteButtons;
    engine::Vector2 pPosition;
    engine::Vector2 movement;

    // Palettes and their buttons.
    void Initialize();
    void LoadPaletteButtons();
    // nullptr (logged) without a usable template.
    PaletteButton* CreatePaletteButton(const engine::Sprite& sprite);
    void ClearPaletteButtons();
    void SelectPaletteButon(std::int32_t index);
    void SetTexture(const engine::Sprite& sprite);

    void Show();
    void Hide();
    void Validate();
    void Cancel();

    // Colour.
    void SetColor(engine::Color c);
    engine::Color GetColor() const { return color; }
    // (r + g + b) / 3 * 2, before limiting: how far the code's text goes towards black.
    float GetColorDarknessRatio() const;
    // The pixel of the palette at that coordinate of the sprite (x right, y up from the
    // bottom row), kept inside the sprite; the aim shows.
    void TrySetColor(engine::Vector2 pixel);
    // The colour code field: only a code that parses is applied; the aim then hides.
    void TrySetColor(const std::string& code);
    // The palette's colour at a sprite pixel (clamped), or nothing without a palette.
    std::optional<engine::Color> PixelAt(int x, int y) const;

    // Geometry, in screen pixels.
    void Move(engine::Vector2 m);
    engine::Rect Rect() const;
    bool Inside(engine::Vector2 point) const;
    engine::Vector2 ImageCoordinate(engine::Vector2 point) const;
    engine::Vector2 TextureCoordinate(engine::Vector2 point) const;

    static void Describe(engine::TypeBuilder<ColorPicker>& t);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void PlaceAim();
    void ShowAim(bool shown);

    std::optional<engine::Sprite> m_sprite;  // the palette shown, with its place in `texture`
    bool m_pressOnPalette = false;
    bool m_reportedTemplate = false;
};

}  // namespace BrisvaneTools::Pyxal
