/*
 * Drives the fill bar: SetFill keeps _currentValue equal to the last amount set, and the Fill
 * routine starts from it, so a Refresh during a fill carries on from where the bar stands.
 */
#include "game/menus/MenuLevelProgress.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"

namespace Menus {

MenuLevelProgress* MenuLevelProgress::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuLevelProgress>::Instance();
}

void MenuLevelProgress::SetFill(float value) {
    _currentValue = value;
    if (engine::Image* fill = _fillMask.Get()) fill->SetFillAmount(value);
}

void MenuLevelProgress::Setup(int level) {
    SetFill(0.0f);
    // A level of 0 or less leaves the label blank.
    if (engine::Text* label = _levelInfoText.Get()) label->SetText(level > 0 ? std::to_string(level) : "");
}

void MenuLevelProgress::Refresh(float value) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    StopRoutine(_refresher);
    _refresher = StartRoutine(Fill(value));
}

engine::Routine MenuLevelProgress::Fill(float target) {
    const float from = _currentValue;
    const double start = engine::Time::GameTime();
    for (;;) {
        const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
        if (elapsed >= REFRESH_TIME) break;
        SetFill(engine::Mathf::Lerp(from, target, elapsed / REFRESH_TIME));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the last step, so the exact target is set here.
    SetFill(target);
}

}  // namespace Menus
