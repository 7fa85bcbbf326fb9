#pragma once
// The pointer's events of each frame. The pointer (the first touch, else the mouse; or
// input injected by tests and scripted demos) is hit-tested against the canvases from the
// top drawn graphic down, then, when no user interface is hit, against colliders through
// the main camera. Events go to the behaviours of the hit object or its parents:
//   down, click   the first object up the chain that handles them; click only when the
//                 pointer is released over the object that handled the press's click, and
//                 no drag of another object came between
//   up            the object that got the down (else the click handler), wherever the
//                 pointer is released (and the drag target when that is another object)
//   drag          the first object up the chain that handles drags, each frame the pointer
//                 moves once it has left the drag threshold (at once for sliders)
//   enter, exit   every object of the hovered chain that is entered or left
// A behaviour handles the events whose callbacks its class overrides (HandledPointerEvents):
// a plain behaviour, a collider or a renderer on the chain lets them pass on up.
#include <deque>
#include <vector>

#include "engine/core/PointerEventData.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class SceneObject;

// The pointer in one frame.
struct PointerFrame {
    Vector2 position;
    bool down = false;    // went down this frame
    bool up = false;      // went up this frame
    bool held = false;    // down at the end of the frame
    bool present = true;  // a pointer exists (a hovering mouse, or a touch)
    int pointerId = -1;
};

class EventSystem : public RuntimeSystem {
public:
    // The event system of the current runtime, or nullptr.
    static EventSystem* Current();

    void OnAttach(Runtime& runtime) override;
    void OnPointerEvents() override;

    // ---- injected input ----
    // Queues the pointer's state for one coming frame (in call order). While injecting, real
    // input is ignored and the last injected state holds when the queue runs dry.
    void InjectPointer(Vector2 position, bool pressed);
    // Down this frame, up the next.
    void InjectClick(Vector2 position);
    void StopInjecting();
    bool IsInjecting() const { return m_injecting; }
    // Runs one frame's events for this pointer now.
    void Process(const PointerFrame& frame);

    // ---- settings ----
    LayerMask GetPhysicsMask() const { return m_physicsMask; }
    void SetPhysicsMask(LayerMask mask) { m_physicsMask = mask; }
    float GetDragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // ---- state ----
    SceneObject* GetHovered() const { return m_hovered.Get(); }
    SceneObject* GetPressed() const { return m_pressed.Get(); }
    SceneObject* GetSelected() const { return m_selected.Get(); }
    // Deselects the old selection, selects the new (null clears).
    void SetSelected(SceneObject* object);
    // The last processed pointer was over user interface.
    bool IsPointerOverUi() const { return m_overUi; }
    const PointerEventData& GetEventData() const { return m_event; }

    // The object a screen point hits: user interface first, then colliders; nullptr for none.
    SceneObject* Raycast(Vector2 screenPoint, bool* isUi = nullptr) const;

private:
    PointerFrame Gather();
    void UpdateHover(SceneObject* target);
    void Press(SceneObject* target);
    void Drag(SceneObject* target);
    void Release(SceneObject* target);

    Runtime* m_runtime = nullptr;
    std::deque<PointerFrame> m_queue;
    PointerFrame m_lastInjected;
    bool m_injecting = false;
    bool m_injectedHeld = false;

    LayerMask m_physicsMask = LayerMask::Everything();
    float m_dragThreshold = 10.0f;

    PointerEventData m_event;
    std::vector<Ref<SceneObject>> m_hoverChain;
    Ref<SceneObject> m_hovered;
    Ref<SceneObject> m_pressed;
    Ref<SceneObject> m_dragTarget;
    Ref<SceneObject> m_clickTarget;
    Ref<SceneObject> m_selected;
    Vector2 m_lastPosition;
    bool m_hasLastPosition = false;
    bool m_overUi = false;
};

}  // namespace engine
