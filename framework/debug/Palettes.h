#pragma once
// The colour picker's palettes, painted by code into one sheet (so each palette sprite
// sits at an offset inside a shared texture, as sprites of any sheet do):
//   "PaletteHue"    hue left to right, saturation rising bottom to top
//   "PaletteShade"  hue left to right, brightness rising bottom to top
//   "PaletteGreys"  black to white left to right
// Settings name them like any sprite; ResolvePalette looks here first, then in the
// built-in sheet.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteByName.h"

namespace BrisvaneTools::Pyxal {

const engine::SpriteSet& PaletteSprites();
std::vector<std::string> PaletteNames();
// nullptr for no name or an unknown one (logged once by the built-in lookup).
const engine::Sprite* ResolvePalette(const engine::SpriteByName& name);

}  // namespace BrisvaneTools::Pyxal
