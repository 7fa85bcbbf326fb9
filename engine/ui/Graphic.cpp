/*
 * Draws a plain graphic as one rectangle in its tinted colour, faded by group opacity.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Overlay2D.h"

namespace engine {

void Graphic::Draw(Overlay2D& overlay, const GraphicDrawContext& context) const {
    Color c = DrawColor();
    c.a *= context.alpha;
    overlay.DrawRect(context.screen, c);
}

}  // namespace engine
