#pragma once
// Runs the camera manager's shake composition once per frame, after the virtual-camera
// brain has placed the camera (so the brain's system is attached first).
#include "engine/core/RuntimeSystem.h"

namespace engine {
class Runtime;
}

namespace BrisvaneTools::CameraManager {

class ShakeComposer : public engine::RuntimeSystem {
public:
    // Adds the composer (and the brain's system before it) unless present.
    static void AttachTo(engine::Runtime& runtime);
    void OnAfterLateUpdate() override;
};

}  // namespace BrisvaneTools::CameraManager
