#pragma once
// Base of the user-interface components: how drags start, and the selection callbacks of
// the event system. Which pointer events a component handles follows from the callbacks
// its class overrides, as for any behaviour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ChangeEpoch.h"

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

    // Something drawn changed without moving anything (a colour, a fill, an opacity): the
    // next frame draws anew but keeps its layout. Changes that can move or resize use
    // ChangeEpoch::Changed().
    // `only`: the one component whose picture changed (the next frame redraws just it when
    // its quads keep their number); none: anything may have.
    static void MarkDrawChanged(const UiBehaviour* only = nullptr) {
        ++s_drawEpoch;
        if (!only || s_redraw.size() >= kMaxRedraws)
            s_redrawAll = true;
        else
            s_redraw.push_back(only);
    }
    static std::uint64_t DrawEpoch() { return s_drawEpoch; }
    // What changed since the last drawing (the canvas system takes and clears it).
    static bool RedrawsAll() { return s_redrawAll; }
    static const std::vector<const UiBehaviour*>& Redraws() { return s_redraw; }
    static void ClearRedraws() {
        s_redraw.clear();
        s_redrawAll = false;
    }
    // What the draw list holds changed without moving anything (a group's opacity or
    // pointer blocking, a mask's graphic shown): the list is made again, layout kept.
    static void MarkListChanged() {
        ++s_listEpoch;
        ++s_drawEpoch;
        s_redrawAll = true;
    }
    static std::uint64_t ListEpoch() { return s_listEpoch; }

private:
    static constexpr std::size_t kMaxRedraws = 32;
    static inline std::uint64_t s_drawEpoch = 1;
    static inline std::vector<const UiBehaviour*> s_redraw;
    static inline bool s_redrawAll = false;
    static inline std::uint64_t s_listEpoch = 1;
};

}  // namespace engine
