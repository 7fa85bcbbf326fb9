#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle
// (scroll views' viewports).
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask : public UiBehaviour {};

}  // namespace engine
