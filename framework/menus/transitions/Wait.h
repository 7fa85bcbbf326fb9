#pragma once
// A pause of `duration` seconds of game time (it follows the time scale), then the end.
// Even a duration of 0 or less ends one resumption later, never inside Play.
#include "framework/menus/transitions/Transition.h"

namespace BrisvaneTools::Menus::Transitions {

class Wait : public Transition {
public:
    float duration = 0.25f;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

}  // namespace BrisvaneTools::Menus::Transitions
