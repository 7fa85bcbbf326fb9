#include "framework/menus/transitions/Wait.h"

#include "framework/menus/transitions/TransitionRoutines.h"

namespace BrisvaneTools::Menus::Transitions {

void Wait::Play(Menu& menu, std::function<void()> callback) {
    PlayOnManager(menu, PauseRoutine(duration, std::move(callback)));
}

void Wait::SetToFrom(Menu& menu) {
    StopOnManager(menu);
}
void Wait::SetToTo(Menu& menu) {
    StopOnManager(menu);
}

}  // namespace BrisvaneTools::Menus::Transitions
