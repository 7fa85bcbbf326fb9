/*
 * Turns one pointer state per frame into enter, exit, down, drag, up and click callbacks on scene
 * behaviours. OnPointerEvents brings canvas layout up to date, Gather picks injected, touch or
 * mouse input, and Process hit-tests the position, then runs hover, press, drag and release in
 * that order. These steps share m_event, which is handed to handlers by reference, and the targets
 * chosen by Press, which Release clears. Handlers are game code that may destroy objects, so
 * hover, press and selection state is kept in refs.
 */
#include "engine/ui/EventSystem.h"

// Sections: delivery, system, gathering input, the frame's events.

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/GameCode.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// ---- delivery ----

SceneObject* FindHandler(SceneObject* start, std::uint32_t event) {
    // The search includes start itself, and a null start gives nullptr. A disabled behaviour does
    // not count, so the event passes on to the parents.
    for (SceneObject* o = start; o; o = o->GetParentObject()) {
        for (Behaviour* b : o->GetComponents<Behaviour>())
            if (b->IsActiveAndEnabled() && (b->HandledPointerEvents() & event)) return o;
    }
    return nullptr;
}

// Handlers may destroy objects: callers pass what they hold as refs and re-resolve after.
void Deliver(const Ref<SceneObject>& ref, std::uint32_t event, PointerEventData& e) {
    SceneObject* object = ref.Get();
    if (!object) return;
    // Targets are collected as refs before the first call, since a callback may add or destroy
    // components. Whether each is enabled is checked just before its own call, so one handler can
    // switch off a later one.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : object->GetComponents<Behaviour>())
        if (b->HandledPointerEvents() & event) targets.emplace_back(b);
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        switch (event) {
            case kPointerDown:
                CallGameCode(typeid(*b), "OnPointerDown", [&] { b->OnPointerDown(e); });
                break;
            case kPointerUp:
                CallGameCode(typeid(*b), "OnPointerUp", [&] { b->OnPointerUp(e); });
                break;
            case kPointerClick:
                CallGameCode(typeid(*b), "OnPointerClick", [&] { b->OnPointerClick(e); });
                break;
            case kPointerDrag:
                CallGameCode(typeid(*b), "OnPointerDrag", [&] { b->OnPointerDrag(e); });
                break;
            case kPointerEnter:
                CallGameCode(typeid(*b), "OnPointerEnter", [&] { b->OnPointerEnter(e); });
                break;
            case kPointerExit:
                CallGameCode(typeid(*b), "OnPointerExit", [&] { b->OnPointerExit(e); });
                break;
            default:
                break;
        }
    }
}

}  // namespace

// ---- system ----

EventSystem* EventSystem::Current() {
    Runtime* r = Runtime::Current();
    return r ? r->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::OnAttach(Runtime& runtime) {
    m_runtime = &runtime;
}

void EventSystem::OnPointerEvents() {
    // Rectangles must be where the frame's earlier steps put them before anything is hit.
    if (auto* canvases = m_runtime ? m_runtime->GetSystem<CanvasSystem>() : nullptr)
        canvases->UpdateLayout();
    else
        CanvasSystem::LayoutAllOnce();
    Process(Gather());
}

void EventSystem::InjectPointer(Vector2 position, bool pressed) {
    // Stays on after the queue empties, until StopInjecting. Only position and held are queued,
    // because Gather works out down and up by comparing held with the frame before.
    m_injecting = true;
    PointerFrame f;
    f.position = position;
    f.held = pressed;
    m_queue.push_back(f);
}

void EventSystem::InjectClick(Vector2 position) {
    InjectPointer(position, true);
    InjectPointer(position, false);
}

void EventSystem::StopInjecting() {
    m_injecting = false;
    // Forgetting the held state lets the next injected press count as a fresh down.
    m_injectedHeld = false;
    m_queue.clear();
}

// ---- gathering input ----

PointerFrame EventSystem::Gather() {
    PointerFrame f;
    if (m_injecting) {
        // One entry is used per call. Queued states pressed, pressed, released give down, then
        // held alone, then up; with an empty queue the last state repeats without a new edge.
        if (!m_queue.empty()) {
            m_lastInjected = m_queue.front();
            m_queue.pop_front();
        }
        f.position = m_lastInjected.position;
        f.held = m_lastInjected.held;
        f.down = f.held && !m_injectedHeld;
        f.up = !f.held && m_injectedHeld;
        f.present = true;
        f.pointerId = -1;
        m_injectedHeld = f.held;
        return f;
    }
    if (Input::TouchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        f.position = t.position;
        f.down = t.phase == TouchPhase::Began;
        f.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch that ends this frame is still present, so its release is hit-tested at its last
        // position, but it no longer counts as held.
        f.held = !f.up;
        f.present = true;
        f.pointerId = static_cast<int>(t.fingerId);
        return f;
    }
    f.position = Input::MousePosition();
    f.down = Input::GetMouseButtonDown(0);
    f.up = Input::GetMouseButtonUp(0);
    f.held = Input::GetMouseButton(0);
    // Outside authoring mode the mouse exists only while its button is in use. Hovering alone then
    // enters nothing, and the frame after a release sends exits to the hovered chain.
    f.present = Input::IsAuthoringMode() || f.down || f.up || f.held;
    f.pointerId = -1;
    return f;
}

// ---- the frame's events ----

SceneObject* EventSystem::Raycast(Vector2 point, bool* isUi) const {
    if (isUi) *isUi = false;
    // A user interface hit ends the search, so colliders behind it are not tested.
    if (Graphic* g = CanvasSystem::RaycastTop(point)) {
        if (isUi) *isUi = true;
        return g->GetSceneObject();
    }
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(point), hit, Mathf::Infinity, m_physicsMask, true))
        return nullptr;
    Collider* collider = hit.collider.Get();
    return collider ? collider->GetSceneObject() : nullptr;
}

void EventSystem::Process(const PointerFrame& frame) {
    bool overUi = false;
    // Without a pointer the target is null, which makes UpdateHover send exits to the old chain.
    SceneObject* target = frame.present ? Raycast(frame.position, &overUi) : nullptr;
    m_overUi = overUi;
    // The first frame after a gap has no movement, so a touch landing far from the previous one
    // does not look like a jump. Otherwise (100, 50) followed by (103, 50) gives (3, 0).
    m_event.delta = m_hasLastPosition ? frame.position - m_lastPosition : Vector2();
    m_event.position = frame.position;
    m_event.pointerId = frame.pointerId;
    m_event.button = PointerButton::Left;
    m_event.used = false;
    m_lastPosition = frame.position;
    m_hasLastPosition = frame.present;

    // Press comes before Release, so a frame carrying both down and up can still click. Drag skips
    // the down frame, whose movement came before the press.
    UpdateHover(target);
    if (frame.down) Press(target);
    if (frame.held && !frame.down) Drag(target);
    if (frame.up && (m_pressed || m_dragTarget)) Release(target);
    if (!frame.present) m_hasLastPosition = false;
}

void EventSystem::UpdateHover(SceneObject* target) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = target; o; o = o->GetParentObject()) chain.emplace_back(o);
    // Set before the exits go out, so an exit handler already sees the new object here.
    m_event.hoveredObject = target;
    const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The members take their new values before any handler runs, and the loops below use local
    // copies. Moving from an icon in button A to button B, both in one panel, exits the icon and
    // A, enters B and leaves the panel alone.
    const std::vector<Ref<SceneObject>> old = m_hoverChain;
    m_hoverChain = chain;
    m_hovered = target;
    // Exits go from the innermost object outwards, enters from the outermost inwards.
    for (const Ref<SceneObject>& o : old)
        if (o && !contains(chain, o)) Deliver(o, kPointerExit, m_event);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it)) Deliver(*it, kPointerEnter, m_event);
}

void EventSystem::Press(SceneObject* targetObject) {
    const Ref<SceneObject> targetRef(targetObject);
    // The drag threshold is measured from this point.
    m_event.pressPosition = m_event.position;
    m_event.eligibleForClick = true;
    m_event.dragging = false;
    m_event.clickCount = 0;
    SceneObject* target = targetRef.Get();
    const Ref<SceneObject> down(FindHandler(target, kPointerDown));
    // The click has its own handler: a click-only behaviour below a button gets it.
    m_clickTarget = FindHandler(target, kPointerClick);
    // Without a down handler the click handler counts as the pressed object and will get the up,
    // but no down is sent to it.
    const Ref<SceneObject> pressed = down ? down : m_clickTarget;
    m_pressed = pressed;
    m_event.pressedObject = pressed;
    m_dragTarget = FindHandler(target, kPointerDrag);
    m_event.draggedObject = m_dragTarget;

    // A press selects the first object up the chain that wants it, and deselects otherwise.
    SceneObject* selectable = nullptr;
    for (SceneObject* o = target; o && !selectable; o = o->GetParentObject())
        for (UiBehaviour* u : o->GetComponents<UiBehaviour>())
            if (u->IsActiveAndEnabled() && u->WantsSelection()) {
                selectable = o;
                break;
            }
    if (selectable != m_selected.Get()) SetSelected(selectable);

    // Sent last, when press targets and selection are in place, and through a ref, since the
    // selection callbacks may have destroyed the object.
    Deliver(down, kPointerDown, m_event);
}

void EventSystem::Drag(SceneObject* target) {
    (void)target;
    const Ref<SceneObject> drag = m_dragTarget;
    if (!drag) return;
    if (!m_event.dragging) {
        // One enabled drag behaviour that opts out drops the threshold for the whole object. With
        // the default 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts
        // the drag.
        float threshold = m_dragThreshold;
        for (UiBehaviour* u : drag->GetComponents<UiBehaviour>())
            if (u->IsActiveAndEnabled() && (u->HandledPointerEvents() & kPointerDrag) &&
                !u->UsesDragThreshold())
                threshold = 0.0f;
        if (Vector2::Distance(m_event.position, m_event.pressPosition) < threshold) return;
        // With a threshold of 0 a still pointer passes the distance test, so the start waits for
        // real movement.
        if (m_event.delta.x == 0.0f && m_event.delta.y == 0.0f) return;
        m_event.dragging = true;
        // Dragging the click handler itself keeps the click possible if the pointer is released
        // over it.
        if (!(m_clickTarget == drag)) m_event.eligibleForClick = false;
        // Dragging something other than what was pressed (a list under a button) ends the press.
        if (const Ref<SceneObject> pressed = m_pressed; pressed && !(pressed == drag)) {
            m_event.eligibleForClick = false;
            // Cleared before the up is delivered, so Release does not send a second one.
            m_pressed.Reset();
            m_event.pressedObject.Reset();
            Deliver(pressed, kPointerUp, m_event);
        }
    }
    // The delta covers this frame alone; movement used up inside the threshold is not added to the
    // first drag event.
    if (m_event.delta.x != 0.0f || m_event.delta.y != 0.0f) Deliver(drag, kPointerDrag, m_event);
}

void EventSystem::Release(SceneObject* targetObject) {
    const Ref<SceneObject> target(targetObject);
    // Local copies keep this release consistent if a handler changes the members. The members
    // themselves are cleared after the deliveries, so handlers can still read the pressed and
    // dragged objects from the event.
    const Ref<SceneObject> pressed = m_pressed, drag = m_dragTarget, clicked = m_clickTarget;
    const bool dragging = m_event.dragging, eligible = m_event.eligibleForClick;
    // Whether the release is over the pressed click handler is decided before any handler runs.
    const bool click =
        clicked && eligible && Ref<SceneObject>(FindHandler(target.Get(), kPointerClick)) == clicked;
    Deliver(pressed, kPointerUp, m_event);
    // A drag target gets its own up only if dragging really began; when it is also the pressed
    // object, the up above has served both.
    if (drag && !(drag == pressed) && dragging) Deliver(drag, kPointerUp, m_event);
    if (click) {
        m_event.clickCount = 1;
        Deliver(clicked, kPointerClick, m_event);
    }
    m_pressed.Reset();
    m_dragTarget.Reset();
    m_clickTarget.Reset();
    m_event.pressedObject.Reset();
    m_event.draggedObject.Reset();
    m_event.dragging = false;
    m_event.eligibleForClick = false;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = m_selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so code they run already reads the new selection from
    // GetSelected.
    m_selected = object;
    if (old)
        for (UiBehaviour* u : old->GetComponents<UiBehaviour>())
            if (u->IsActiveAndEnabled()) u->OnDeselect();
    if (object)
        for (UiBehaviour* u : object->GetComponents<UiBehaviour>())
            if (u->IsActiveAndEnabled()) u->OnSelect();
}

}  // namespace engine
