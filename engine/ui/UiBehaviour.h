#pragma once
// Base of the user-interface components: how drags start, and the selection callbacks of
// the event system. Which pointer events a component handles follows from the callbacks
// its class overrides, as for any behaviour.
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Behaviour {
public:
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
