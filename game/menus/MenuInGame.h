#pragma once
// The level header shown during a level: "LEVEL {0}".
#include "engine/core/Ref.h"
#include "framework/menus/Menu.h"

namespace engine {
class Text;
}

namespace Menus {

class MenuInGame : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuInGame";
    static MenuInGame* Instance();

    engine::Ref<engine::Text> levelTxt;

    void SetLevel(int level);
};

}  // namespace Menus
