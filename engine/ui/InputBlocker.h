#pragma once

#include <string>

namespace engine {

class SceneObject;
class Transform;

// A full-screen overlay canvas at `sortingOrder` whose clear image takes every pointer, so
// nothing drawn below it can be pressed. Made active; under `parent` (a root when null).
SceneObject* CreateInputBlocker(std::string name, Transform* parent, int sortingOrder);

}  // namespace engine
