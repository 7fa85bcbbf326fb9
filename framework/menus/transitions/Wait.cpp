/*
 * Implements transitions that only take time: Play hands a pause carrying the callback to
 * PlayOnManager, and the two jump methods stop it through StopOnManager. Animate also sets one
 * animator parameter before its pause starts.
 */
#include "framework/menus/transitions/Wait.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "framework/menus/Menu.h"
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

void Animate::Play(Menu& menu, std::function<void()> callback) {
    engine::Animator* animator = menu.GetComponent<engine::Animator>();
    if (!animator && menu.GetSceneObject())
        animator = menu.GetSceneObject()->GetComponentInChildren<engine::Animator>();
    if (animator) {
        // Only the value field that matches parameterType is read; a trigger needs none.
        switch (parameterType) {
            case ParameterTypes::Float:
                animator->SetFloat(parameterName, parameterValueFloat);
                break;
            case ParameterTypes::Int:
                animator->SetInteger(parameterName, parameterValueInt);
                break;
            case ParameterTypes::Bool:
                animator->SetBool(parameterName, parameterValueBool);
                break;
            case ParameterTypes::Trigger:
                animator->SetTrigger(parameterName);
                break;
        }
    }
    // Started even when no animator was found, so the callback does not depend on one. The length
    // is `duration` alone; the animation's own length is not asked for.
    PlayOnManager(menu, PauseRoutine(duration, std::move(callback)));
}
// The animator parameter stays as Play left it; only the pause is stopped.
void Animate::SetToFrom(Menu& menu) {
    StopOnManager(menu);
}
void Animate::SetToTo(Menu& menu) {
    StopOnManager(menu);
}

}  // namespace BrisvaneTools::Menus::Transitions
