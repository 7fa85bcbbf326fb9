#pragma once
// Marks whether a menu follows the menu manager's invisible mode.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace BrisvaneTools::Menus {

class Menu;

class MenuVisibility : public engine::Behaviour {
public:
    bool InInvisibleList = false;

    // The Menu on the same object, looked up once.
    Menu* GetMenu();

private:
    engine::Ref<Menu> m_menu;
    bool m_looked = false;
};

}  // namespace BrisvaneTools::Menus
