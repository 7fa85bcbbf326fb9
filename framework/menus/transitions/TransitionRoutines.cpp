#include "framework/menus/transitions/TransitionRoutines.h"

#include "engine/routine/Waits.h"
#include "framework/menus/MenuManager.h"

namespace BrisvaneTools::Menus::Transitions {

engine::Routine PauseRoutine(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}

void PlayOnManager(Menu& menu, engine::Routine routine) {
    if (MenuManager* manager = MenuManager::Instance()) manager->PlayTransition(menu, std::move(routine));
}

void StopOnManager(Menu& menu) {
    if (MenuManager* manager = MenuManager::Instance()) manager->StopTransition(menu);
}

}  // namespace BrisvaneTools::Menus::Transitions
