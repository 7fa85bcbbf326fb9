#pragma once
// The pause kinds, on game time (they follow the time scale):
//   Wait      a pause of `duration` seconds, then the end
//   Animate   sets a parameter of the menu's Animator (on its object or its first active
//             descendant with one; skipped when there is none), then pauses like Wait
// Even a duration of 0 or less ends one resumption later, never inside Play.
#include <cstdint>
#include <string>

#include "framework/menus/transitions/Transition.h"

namespace BrisvaneTools::Menus::Transitions {

class Wait : public Transition {
public:
    float duration = 0.25f;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

class Animate : public Transition {
public:
    enum class ParameterTypes : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    float duration = 0.25f;
    ParameterTypes parameterType = ParameterTypes::Trigger;
    std::string parameterName;
    float parameterValueFloat = 0.0f;
    std::int32_t parameterValueInt = 0;
    bool parameterValueBool = true;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

}  // namespace BrisvaneTools::Menus::Transitions
