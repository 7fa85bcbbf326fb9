#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace BrisvaneTools::Core::Extensions::ObjectX {

// Destroys obj at the end of the frame and returns nullptr, for "x = SafeDestroy(x)".
// forceImmediate has no effect: destruction always waits for the frame's end.
template <class T>
T* SafeDestroy(T* obj, bool forceImmediate = false) {
    (void)forceImmediate;
    if (obj) engine::Destroy(*obj);
    return nullptr;
}

}  // namespace BrisvaneTools::Core::Extensions::ObjectX
