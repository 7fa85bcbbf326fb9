#pragma once
// The routines transitions hand to MenuManager::PlayTransition. Parameters are taken by
// value: the routine outlives the call that made it.
#include <functional>

#include "engine/routine/Routine.h"

namespace BrisvaneTools::Menus {
class Menu;
}

namespace BrisvaneTools::Menus::Transitions {

// Game-time pause, then the callback.
engine::Routine PauseRoutine(float seconds, std::function<void()> callback);

// Hands `routine` to the menu manager for `menu`; nothing when no manager exists.
void PlayOnManager(Menu& menu, engine::Routine routine);
// The manager's StopTransition for `menu`, when a manager exists.
void StopOnManager(Menu& menu);

}  // namespace BrisvaneTools::Menus::Transitions
