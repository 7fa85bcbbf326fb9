#pragma once
// Base of the user-interface components: which pointer callbacks a class really handles
// (the event system delivers an event to the first object up the chain that handles it),
// and the selection callbacks of the event system.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

enum PointerEventMask : std::uint32_t {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,
    kPointerEnter = 1u << 4,
    kPointerExit = 1u << 5,
    kPointerAll = 0x3fu,
};

class UiBehaviour : public Behaviour {
public:
    // Pointer callbacks this class overrides; plain graphics and layout handle none.
    virtual std::uint32_t HandledPointerEvents() const { return kPointerNone; }
    // Whether drags wait for the pointer to leave the drag threshold (sliders follow at once).
    virtual bool UsesDragThreshold() const { return true; }
    // Whether a press makes this object the event system's selection.
    virtual bool WantsSelection() const { return false; }
    // The event system's selection moved onto / away from this object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    RectTransform* GetRectTransform() const;
};

}  // namespace engine
