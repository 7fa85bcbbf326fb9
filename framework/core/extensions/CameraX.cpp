/*
 * Edits and tests a camera's culling mask with plain bit operations. The overloads taking a layer
 * name turn it into a one-bit mask first and then call the mask versions.
 */
#include "framework/core/extensions/CameraX.h"

#include "engine/physics/LayerMask.h"

namespace BrisvaneTools::Core::Extensions::CameraX {
namespace {

std::int32_t BitOf(std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative index cannot be turned into a bit. Mask 0 makes Show and Hide leave the culling
    // mask as it is and Includes return false.
    return layer < 0 ? 0 : static_cast<std::int32_t>(engine::LayerMask::Of(layer).value);
}

}  // namespace

void LayerCullingShow(engine::Camera& camera, std::int32_t mask) {
    camera.SetCullingMask(camera.GetCullingMask() | mask);
}
void LayerCullingHide(engine::Camera& camera, std::int32_t mask) {
    camera.SetCullingMask(camera.GetCullingMask() & ~mask);
}
bool LayerCullingIncludes(const engine::Camera& camera, std::int32_t mask) {
    // A partial overlap is enough: culling mask 4 tested with mask 6 leaves 4, so the result is
    // true.
    return (camera.GetCullingMask() & mask) > 0;
}

void LayerCullingShow(engine::Camera& camera, std::string_view layerName) {
    LayerCullingShow(camera, BitOf(layerName));
}
void LayerCullingHide(engine::Camera& camera, std::string_view layerName) {
    LayerCullingHide(camera, BitOf(layerName));
}
bool LayerCullingIncludes(const engine::Camera& camera, std::string_view layerName) {
    return LayerCullingIncludes(camera, BitOf(layerName));
}

}  // namespace BrisvaneTools::Core::Extensions::CameraX
