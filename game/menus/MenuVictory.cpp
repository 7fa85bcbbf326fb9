/*
 * The win screen takes its reward from the game data as showing starts and attaches the button's
 * listener only when showing ends.
 */
#include "game/menus/MenuVictory.h"

#include "engine/ui/Button.h"
#include "framework/menus/MenuAccessor.h"
#include "game/config/GameData.h"
#include "game/session/GameManager.h"

namespace Menus {

MenuVictory* MenuVictory::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuVictory>::Instance();
}

void MenuVictory::OnShowStart() {
    Menu::OnShowStart();
    if (engine::Button* button = _button.Get()) button->SetInteractable(true);
    const GameManager* game = GameManager::Registered();
    const GameData* data = game ? game->GetGameData() : nullptr;
    // Without a session or its data the reward is 0 and the label reads "+0".
    BeginShowing(data ? data->VictoryCurrency : 0, true);
}

void MenuVictory::OnShowEnd() {
    Menu::OnShowEnd();
    ListenToButton();
}

void MenuVictory::OnHideStart() {
    Menu::OnHideStart();
}

void MenuVictory::OnHideEnd() {
    Menu::OnHideEnd();
}

}  // namespace Menus
