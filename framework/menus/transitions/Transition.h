#pragma once
// A menu transition: a configuration asset that animates a menu's Body when it shows or
// hides. Kinds run their animation as a routine of the menu manager (PlayTransition),
// keyed by the menu, so a newer Play for the same menu stops the older one.
#include <functional>

#include "engine/assets/Asset.h"

namespace BrisvaneTools::Menus {
class Menu;
}

namespace BrisvaneTools::Menus::Transitions {

class Transition : public engine::Asset {
public:
    // Starts the animation of the menu's body; `callback` (may be empty) runs once when it
    // ends, and never when the animation is stopped.
    virtual void Play(Menu& menu, std::function<void()> callback) = 0;
    // Stop the menu's running transition and put the body in the start / end look at once.
    virtual void SetToFrom(Menu& menu) = 0;
    virtual void SetToTo(Menu& menu) = 0;
};

}  // namespace BrisvaneTools::Menus::Transitions
