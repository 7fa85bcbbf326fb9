#pragma once
// The colour-fade look of the screen transitioner: the cover's own group opacity goes from
// 0 to 1 on a close and back on an open (clamped), over a background in the cover colour.
#include "engine/core/Ref.h"
#include "framework/menus/transitions/UiCover.h"

namespace engine {
class CanvasGroup;
}

namespace BrisvaneTools::Menus::Transitions {

class UiFader : public UiCover {
public:
    // The group opacity on the fader's object (added when missing).
    engine::CanvasGroup* Group();
    void Setup(engine::Color color, float closeDuration, float openDuration);

protected:
    void ApplyProgress(float progress) override;

private:
    engine::Ref<engine::CanvasGroup> m_group;
};

}  // namespace BrisvaneTools::Menus::Transitions
