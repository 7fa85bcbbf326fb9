/*
 * Works out the reward for a defeat as the screen starts to show, and attaches the button only
 * once showing has ended.
 */
#include "game/menus/MenuDefeat.h"

#include "engine/math/Mathf.h"
#include "framework/menus/MenuAccessor.h"
#include "game/config/GameData.h"
#include "game/session/GameManager.h"

namespace Menus {

MenuDefeat* MenuDefeat::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuDefeat>::Instance();
}

std::int32_t MenuDefeat::RewardFor(int level, std::int32_t victoryCurrency) {
    if (level <= 4) return 0;
    // Divided as a float to keep the half for rounding: 25 gives 12.5 and so 12, 27 gives 13.5 and
    // so 14.
    return engine::Mathf::RoundToInt(static_cast<float>(victoryCurrency) / 2.0f);
}

void MenuDefeat::OnShowStart() {
    const GameManager* game = GameManager::Registered();
    const GameData* data = game ? game->GetGameData() : nullptr;
    const int level = game ? game->CurrentLevel() : 1;
    BeginShowing(RewardFor(level, data ? data->VictoryCurrency : 0), level > 4);
}

void MenuDefeat::OnShowEnd() {
    ListenToButton();
}

}  // namespace Menus
