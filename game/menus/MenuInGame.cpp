/*
 * Looks up the menu through MenuAccessor and writes the level number into its header; a missing
 * label is passed over.
 */
#include "game/menus/MenuInGame.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"

namespace Menus {

MenuInGame* MenuInGame::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuInGame>::Instance();
}

void MenuInGame::SetLevel(int level) {
    if (engine::Text* label = levelTxt.Get()) label->SetText(fmt::format("LEVEL {0}", level));
}

}  // namespace Menus
