/*
 * Scales the display's density to the rendered width: 320 dpi rendered 540 wide on a 1080-wide
 * display gives 160.
 */
#include "framework/core/extensions/Device.h"

#include "engine/platform/Screen.h"

namespace BrisvaneTools::Core::Extensions {

float Device::ResolutionDpi() {
    float dpi = engine::Screen::Dpi();
    // The negated test also catches NaN.
    if (!(dpi > 0.0f)) dpi = 160.0f;
    const int native = engine::Screen::NativeWidth();
    if (native <= 0) return dpi;
    return dpi * static_cast<float>(engine::Screen::Width()) / static_cast<float>(native);
}

}  // namespace BrisvaneTools::Core::Extensions
