#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::LevelManager {

// Level descriptors, scene roots, sequences and the level manager for scene and asset files.
void RegisterLevelManagerTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneTools::LevelManager
