#pragma once
// The plain coin counter at the top of the screen.
#include "engine/core/Ref.h"
#include "framework/menus/Menu.h"

namespace engine {
class Text;
}

namespace Menus {

class Currency : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.Currency";
    static Currency* Instance();

    engine::Ref<engine::Text> currencyTxt;

    void UpdateDisplay(int currency);
};

}  // namespace Menus
