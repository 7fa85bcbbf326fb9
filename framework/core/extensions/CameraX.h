#pragma once
// Showing and hiding layers in a camera's culling mask.
#include <cstdint>
#include <string_view>

#include "engine/camera/Camera.h"

namespace BrisvaneTools::Core::Extensions::CameraX {

void LayerCullingShow(engine::Camera& camera, std::int32_t mask);
void LayerCullingHide(engine::Camera& camera, std::int32_t mask);
// AND of the culling mask and the bits, read as a signed 32-bit number, above zero
// (so the sign bit, layer 31, alone never counts).
bool LayerCullingIncludes(const engine::Camera& camera, std::int32_t mask);

// A name stands for the bit of its layer; an unknown name stands for no bit.
void LayerCullingShow(engine::Camera& camera, std::string_view layerName);
void LayerCullingHide(engine::Camera& camera, std::string_view layerName);
bool LayerCullingIncludes(const engine::Camera& camera, std::string_view layerName);

}  // namespace BrisvaneTools::Core::Extensions::CameraX
