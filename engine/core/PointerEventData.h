#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer's event as handed to pointer callbacks; positions in screen pixels, origin
// at the lower left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    int pointerId = 0;  // -1 mouse, touches from 0
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<SceneObject> pressedObject;
    Ref<SceneObject> hoveredObject;
    Ref<SceneObject> draggedObject;
    // Set by a handler that consumed the event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
