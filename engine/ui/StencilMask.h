#pragma once
// Shows everything below its object only inside the opaque pixels of the object's Image
// (its sprite's shape, stretched over the rectangle): a screen transition that opens
// through a star or a circle. Masks nest. The image itself is drawn unless
// showMaskGraphic is off. Pointer hits below are limited to the mask's rectangle.
// Inverted, it shows them only outside the shape (a cover with a sprite-shaped hole); their
// drawing and hits are then not limited to the rectangle, and hits in the hole still land.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class StencilMask : public UiBehaviour {
public:
    bool GetShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) {
        m_showMaskGraphic = show;
        MarkListChanged();
    }
    bool GetInverted() const { return m_inverted; }
    void SetInverted(bool inverted) {
        m_inverted = inverted;
        MarkListChanged();
    }

private:
    friend struct UiTypeAccess;
    bool m_showMaskGraphic = true;
    bool m_inverted = false;
};

}  // namespace engine
