#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::CameraManager {

// The camera manager, managed cameras, transitions and shakes for scene and asset files.
void RegisterCameraManagerTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneTools::CameraManager
