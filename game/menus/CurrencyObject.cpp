/*
 * Places the coin at its start, flies it to the target in a routine stepped with physics, then
 * hands it to the callback and destroys it.
 */
#include "game/menus/CurrencyObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace Menus {

void CurrencyObject::Move(engine::Vector3 from, engine::Vector3 to, EndCallback onEnd) {
    _onEnd = std::move(onEnd);
    GetTransform()->SetPosition(from);
    if (GetSceneObject()->IsActiveInHierarchy()) StartRoutine(Fly(to));
}

engine::Routine CurrencyObject::Fly(engine::Vector3 to) {
    const double start = engine::Time::GameTime();
    const engine::Vector3 from = GetTransform()->GetPosition();
    for (;;) {
        const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
        // Tested before the division, so a duration of 0 goes straight to the target.
        if (elapsed >= _moveDuration) break;
        const float k = engine::Mathf::Clamp01(_moveCurve.Evaluate(elapsed / _moveDuration));
        GetTransform()->SetPosition(from + (to - from) * k);
        co_await engine::NextPhysicsStep();
    }
    GetTransform()->SetPosition(to);
    MoveEnded();
}

void CurrencyObject::MoveEnded() {
    // The callback leaves the field before it runs, so it runs once per Move at most; the coin is
    // destroyed only afterwards, as the callback still receives it.
    EndCallback onEnd = std::move(_onEnd);
    _onEnd = {};
    if (onEnd) onEnd(*this);
    engine::Destroy(*GetSceneObject());
}

void CurrencyObject::RemoveNow() {
    _onEnd = {};
    engine::Destroy(*GetSceneObject());
}

void CurrencyObject::OnDisable() {
    StopAllRoutines();
    _onEnd = {};
}

}  // namespace Menus
