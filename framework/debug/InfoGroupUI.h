#pragma once
// One row of the console's information tab: a fact's name and its value.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class InfoGroupUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> infoNameText;
    engine::Ref<engine::Text> infoValueText;
    engine::Ref<engine::Image> barImage;

    static void Describe(engine::TypeBuilder<InfoGroupUI>& t);
};

}  // namespace BrisvaneTools::Pyxal
