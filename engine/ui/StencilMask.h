#pragma once
// Shows everything below its object only inside the opaque pixels of the object's Image
// (its sprite's shape, stretched over the rectangle): a screen transition that opens
// through a star or a circle. Masks nest. The image itself is drawn unless
// showMaskGraphic is off. Pointer hits below are limited to the mask's rectangle.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class StencilMask : public UiBehaviour {
public:
    bool GetShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) {
        m_showMaskGraphic = show;
        MarkListChanged();
    }

private:
    friend struct UiTypeAccess;
    bool m_showMaskGraphic = true;
};

}  // namespace engine
