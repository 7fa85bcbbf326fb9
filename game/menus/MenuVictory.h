#pragma once
// The screen after a won match: pays GameData.VictoryCurrency and loads the next level.
#include "game/menus/ResultMenu.h"

namespace Menus {

class MenuVictory : public ResultMenu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuVictory";
    static MenuVictory* Instance();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;
    void OnHideEnd() override;
};

}  // namespace Menus
