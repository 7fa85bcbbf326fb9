#pragma once
// Keeps its rectangle on the enclosing canvas's place and size before every frame is drawn
// (the pre-render step, which the runtime gives every behaviour that asks for it).
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace BrisvaneTools::Menus::Transitions {

class FullScreenUi : public engine::UiBehaviour {
public:
    engine::RectTransform* Frame();
    // The rectangle of the first canvas on this object or its parents; none without one.
    engine::RectTransform* Copy();

private:
    void OnPreRender() override;

    engine::Ref<engine::RectTransform> m_frame;
    engine::Ref<engine::RectTransform> m_copy;
};

}  // namespace BrisvaneTools::Menus::Transitions
