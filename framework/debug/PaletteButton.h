#pragma once
// One button of the colour picker that switches to its palette.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class PaletteButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;

    static void Describe(engine::TypeBuilder<PaletteButton>& t);
};

}  // namespace BrisvaneTools::Pyxal
