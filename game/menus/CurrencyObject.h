#pragma once
// One coin flying from a screen point to the coin counter's icon; it calls back and removes
// itself on arrival. Disabling it stops the flight without a call back.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace Menus {

class CurrencyObject : public engine::Behaviour {
public:
    using EndCallback = std::function<void(CurrencyObject&)>;

    float _moveDuration = 0.15f;
    engine::AnimationCurve _moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Move(engine::Vector3 from, engine::Vector3 to, EndCallback onEnd);
    void MoveEnded();
    void RemoveNow();

    void OnDisable() override;

private:
    engine::Routine Fly(engine::Vector3 to);

    EndCallback _onEnd;
};

}  // namespace Menus
