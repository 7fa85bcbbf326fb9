#pragma once
// The common part of the screen transitioner's two looks: a cover on its own object that
// closes (covers the screen) and opens (uncovers it) over a duration on the real clock,
// driven by a progress curve. Progress p is 0 when open and 1 when covered; a look turns it
// into its own property (UiFader: opacity, clamped; UiSizeAnimator: size of the opening,
// unclamped). A new Close or Open stops the running one, whose callback is then never called.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Image;
}

namespace BrisvaneTools::Menus {
struct MenusTypeAccess;
}

namespace BrisvaneTools::Menus::Transitions {

class UiCover : public engine::UiBehaviour {
public:
    using Action = std::function<void()>;

    // Activates the cover's object and puts it in the covered look at once.
    void CloseInstantly();
    // From open to covered; `onEnd` when covered.
    void Close(const engine::AnimationCurve& curve, Action onEnd);
    // From covered to open; `onEnd`, then the cover's object is switched off.
    void Open(const engine::AnimationCurve& curve, Action onEnd);
    bool IsRunning() const;
    // Stops a running close or open without its callback.
    void Stop();

    float CloseDuration() const { return _closeDuration; }
    float OpenDuration() const { return _openDuration; }

protected:
    virtual void ApplyProgress(float progress) = 0;
    void SetDurations(float closeDuration, float openDuration);
    void SetBackgroundColor(engine::Color color);

    engine::Ref<engine::Image> _background;
    float _closeDuration = 0.5f;
    float _openDuration = 0.5f;

private:
    friend struct Menus::MenusTypeAccess;
    engine::Routine Run(float duration, engine::AnimationCurve curve, bool closing, Action onEnd);
    void Activate();

    engine::RoutineHandle m_routine;
};

}  // namespace BrisvaneTools::Menus::Transitions
