/*
 * Registers the component with the engine's reflection: its type name, its base class and its
 * three references, each under the name of its member.
 */
#include "framework/debug/PaletteButton.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrisvaneTools::Pyxal {

void PaletteButton::Describe(engine::TypeBuilder<PaletteButton>& t) {
    t.Name("BrisvaneTools.Pyxal.PaletteButton")
        .Base<engine::Behaviour>()
        .Field("image", &PaletteButton::image)
        .Field("button", &PaletteButton::button)
        .Field("text", &PaletteButton::text);
}

}  // namespace BrisvaneTools::Pyxal
