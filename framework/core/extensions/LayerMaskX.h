#pragma once
#include <cstdint>

#include "engine/physics/LayerMask.h"

namespace BrisvaneTools::Core::Extensions::LayerMaskX {

// The mask has the bit of the layer (taken modulo 32).
constexpr bool Contains(engine::LayerMask layerMask, int layer) {
    return layerMask.Contains(layer);
}
constexpr bool Contains(std::int32_t layerMask, int layer) {
    return engine::LayerMask(static_cast<std::uint32_t>(layerMask)).Contains(layer);
}

}  // namespace BrisvaneTools::Core::Extensions::LayerMaskX
