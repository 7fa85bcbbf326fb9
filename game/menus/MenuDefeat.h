#pragma once
// The screen after a lost match: from level 5 on it pays half of GameData.VictoryCurrency
// (halves rounded to the even neighbour); on the first four levels nothing, label hidden.
// The button loads the same level again.
#include <cstdint>

#include "game/menus/ResultMenu.h"

namespace Menus {

class MenuDefeat : public ResultMenu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuDefeat";
    static MenuDefeat* Instance();

    // The reward of a defeat on `level` (counted from 1).
    static std::int32_t RewardFor(int level, std::int32_t victoryCurrency);

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
};

}  // namespace Menus
