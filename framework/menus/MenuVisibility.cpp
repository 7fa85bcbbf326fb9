/*
 * Repeated calls skip the component search, even when the first search found no Menu.
 */
#include "framework/menus/MenuVisibility.h"

#include "engine/core/SceneObject.h"
#include "framework/menus/Menu.h"

namespace BrisvaneTools::Menus {

Menu* MenuVisibility::GetMenu() {
    if (!m_looked) {
        m_menu = GetComponent<Menu>();
        m_looked = true;
    }
    return m_menu.Get();
}

}  // namespace BrisvaneTools::Menus
