/*
 * Carries a reward from showing to payment: BeginShowing arms it, then the click, a quit or a loss
 * of focus pays it, whichever comes first.
 */
#include "game/menus/ResultMenu.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"

namespace Menus {

void ResultMenu::BeginShowing(std::int32_t reward, bool showLabel) {
    _paid = false;
    _currencyEarned = reward;
    if (engine::Text* label = CoinsEarnedTxt.Get()) {
        label->GetSceneObject()->SetActive(showLabel);
        if (showLabel) label->SetText("+" + std::to_string(reward));
    }
}

void ResultMenu::ListenToButton() {
    engine::Button* button = _button.Get();
    if (!button) return;
    const engine::Ref<ResultMenu> self(*this);
    button->OnClick().AddListener([self] {
        if (ResultMenu* menu = self.Get()) menu->OnBtnClick();
    });
}

void ResultMenu::OnBtnClick() {
    // Dropping the listeners first keeps a second press during the hide from starting another
    // level load. This clears every listener on the button, not just this menu's.
    if (engine::Button* button = _button.Get()) button->OnClick().RemoveAllListeners();
    PayReward();
    if (GameManager* game = GameManager::Registered()) game->LoadLevelWithTransition();
    Hide();
}

void ResultMenu::PayReward() {
    if (_paid) return;
    // Set before paying, so later calls add nothing until BeginShowing clears it.
    _paid = true;
    // Also a reward of 0, which still saves the record.
    if (GameManager* game = GameManager::Registered()) game->AddCurrency(_currencyEarned);
}

void ResultMenu::OnApplicationQuit() {
    if (IsShownOrAlmost()) PayReward();
}

void ResultMenu::OnApplicationFocus(bool focused) {
    // A phone may end a backgrounded game without a quit step.
    if (!focused && IsShownOrAlmost()) PayReward();
}

}  // namespace Menus
