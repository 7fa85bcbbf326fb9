/*
 * Turns SDL events into per-frame input state: mouse buttons, touches, held keys and typed text.
 * BeginFrame must run before a frame's events, because it wipes the previous frame's edges and
 * moves touches on to their next phase; HandleEvent then adds to the state. Touches are kept in
 * m_touchEntries with private bookkeeping, and RebuildTouchList copies them to the list that
 * readers see after each change. Mouse events can also be fed through the same finger functions,
 * so touch code runs on a desktop.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/platform/Screen.h"

namespace engine {
namespace {

// SDL numbers buttons from 1 (left, middle, right); ours are primary, secondary, middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons, such as side buttons, are ignored by HandleEvent.
            return -1;
    }
}

constexpr std::int64_t MouseFingerId = 0;

}  // namespace

void InputState::BeginFrame() {
    for (Button& b : m_buttons) {
        b.down = false;
        b.up = false;
    }
    m_scroll = Vector2::Zero();
    // Only the edges go; m_keysHeld lasts until a key-up or CancelAll.
    m_keysDown.clear();
    m_keysUp.clear();
    m_text.clear();
    m_keyText.clear();

    // Finished touches go before the loop below marks deferred ones as Ended. The other way round,
    // those would vanish before a reader saw them end.
    std::erase_if(m_touchEntries, [](const TouchEntry& e) {
        return e.touch.phase == TouchPhase::Ended || e.touch.phase == TouchPhase::Canceled;
    });
    for (TouchEntry& e : m_touchEntries) {
        e.touch.deltaPosition = Vector2::Zero();
        e.touchedThisFrame = false;
        if (e.endPending) {
            e.endPending = false;
            // The press was reported last frame; the touch shows Ended for this frame and is
            // dropped by the next BeginFrame.
            e.touch.phase = TouchPhase::Ended;
        } else {
            e.touch.phase = TouchPhase::Stationary;
        }
    }
    RebuildTouchList();
}

Vector2 InputState::ToScreen(float windowX, float windowY) const {
    const float h = static_cast<float>(Screen::Height());
    // SDL's window y grows downward and screen y upward, hence the flip. With a height of 1080 and
    // a scale of 2, window (100, 40) becomes (200, 1000).
    return {windowX * m_pixelScale, h - windowY * m_pixelScale};
}

Vector2 InputState::NormalizedToScreen(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so no pixel scale is needed: (0.25,
    // 0.25) on 800 by 600 becomes (200, 450).
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

void InputState::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL also sends mouse events made from touches. In TouchDevice mode they are dropped,
            // as the finger events already report that contact.
            if (event.motion.which == SDL_TOUCH_MOUSEID && m_mode == InputMode::TouchDevice) break;
            m_mousePosition =
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The synthetic finger exists only while the primary button is held; plain hovering
            // moves the pointer alone.
            if (m_touchFromMouse && m_buttons[0].held) FingerMove(MouseFingerId, m_mousePosition);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID && m_mode == InputMode::TouchDevice) break;
            const int index = ButtonIndex(event.button.button);
            if (index < 0) break;
            m_mousePosition =
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            Button& b = m_buttons[static_cast<std::size_t>(index)];
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                b.down = true;
                b.held = true;
                if (m_touchFromMouse && index == 0) FingerDown(MouseFingerId, m_mousePosition);
            } else {
                if (!b.held) break;  // a release whose press we never saw (focus came back mid-press)
                // down is left as it is, so a click within one frame shows both edges.
                b.up = true;
                b.held = false;
                if (m_touchFromMouse && index == 0) FingerUp(MouseFingerId, m_mousePosition);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // Summed, as several wheel events can arrive in one frame.
            m_scroll += Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's own mouse-to-touch emulation; our synthesis covers that case.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger ids are only unique per device; 0 is the mouse's synthetic finger.
            const std::int64_t id = static_cast<std::int64_t>(event.tfinger.fingerId) + 1 +
                                    (static_cast<std::int64_t>(event.tfinger.touchId) << 32);
            const Vector2 p = NormalizedToScreen(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN)
                FingerDown(id, p);
            else if (event.type == SDL_FINGERMOTION)
                FingerMove(id, p);
            else
                FingerUp(id, p);
            break;
        }
        case SDL_KEYDOWN: {
            const std::int32_t key = event.key.keysym.sym;
            // Repeats of a held key give no new down edge, but they still reach m_keyText below,
            // where text fields can use them.
            if (event.key.repeat == 0 && !m_keysHeld.contains(key)) m_keysDown.insert(key);
            m_keysHeld.insert(key);
            m_keyText.push_back(KeyTextEvent{KeyTextEvent::Kind::Key, key, event.key.repeat != 0, {}});
            break;
        }
        case SDL_KEYUP: {
            const std::int32_t key = event.key.keysym.sym;
            // A release counts only if the key was known as held, so one arriving after CancelAll
            // gives no up edge.
            if (m_keysHeld.erase(key) > 0) m_keysUp.insert(key);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text goes both to the frame's plain string and to the ordered list, which
            // keeps its place among the key presses.
            m_text += event.text.text;
            m_keyText.push_back(KeyTextEvent{KeyTextEvent::Kind::Text, 0, false, event.text.text});
            break;
        default:
            break;
    }
}

void InputState::CancelAll() {
    // Resets the edges as well as the held flag, so no button release is reported.
    for (Button& b : m_buttons) b = Button{};
    m_keysHeld.clear();
    for (TouchEntry& e : m_touchEntries) {
        // A touch that already ended keeps that phase. The cancelled ones stay visible until the
        // next BeginFrame removes them.
        if (e.touch.phase != TouchPhase::Ended) e.touch.phase = TouchPhase::Canceled;
        e.endPending = false;
    }
    RebuildTouchList();
}

// Finished touches are passed over, so a finger id reused within the frame gets a new entry. The
// pointer is valid only until m_touchEntries next grows or shrinks.
InputState::TouchEntry* InputState::FindTouch(std::int64_t id) {
    for (TouchEntry& e : m_touchEntries) {
        if (e.touch.fingerId == id && e.touch.phase != TouchPhase::Ended &&
            e.touch.phase != TouchPhase::Canceled)
            return &e;
    }
    return nullptr;
}

void InputState::FingerDown(std::int64_t id, Vector2 position) {
    if (FindTouch(id)) {  // a second down without an up: treat as a move
        FingerMove(id, position);
        return;
    }
    TouchEntry entry;
    entry.touch.fingerId = id;
    entry.touch.position = position;
    entry.touch.phase = TouchPhase::Began;
    entry.touchedThisFrame = true;
    m_touchEntries.push_back(entry);
    RebuildTouchList();
}

void InputState::FingerMove(std::int64_t id, Vector2 position) {
    TouchEntry* e = FindTouch(id);
    if (!e || e->endPending) return;
    // Adds up all moves of the frame: from x = 10 to 13 and then 18 gives a delta of 8.
    e->touch.deltaPosition += position - e->touch.position;
    e->touch.position = position;
    // Began survives a move in the same frame, or readers would miss the press.
    if (e->touch.phase != TouchPhase::Began) e->touch.phase = TouchPhase::Moved;
    e->touchedThisFrame = true;
    RebuildTouchList();
}

void InputState::FingerUp(std::int64_t id, Vector2 position) {
    TouchEntry* e = FindTouch(id);
    if (!e || e->endPending) return;
    e->touch.deltaPosition += position - e->touch.position;
    e->touch.position = position;
    // Ending now would overwrite Began before anyone read it, so the end waits for BeginFrame.
    if (e->touch.phase == TouchPhase::Began)
        e->endPending = true;
    else
        e->touch.phase = TouchPhase::Ended;
    RebuildTouchList();
}

// Every change to m_touchEntries has to be followed by this call, or TouchCount and GetTouch
// return old data.
void InputState::RebuildTouchList() {
    m_touches.clear();
    for (const TouchEntry& e : m_touchEntries) m_touches.push_back(e.touch);
}

bool InputState::GetMouseButtonDown(int button) const {
    // An index outside 0 to 2 reads as not pressed.
    return button >= 0 && button < MouseButtonCount && m_buttons[static_cast<std::size_t>(button)].down;
}
bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < MouseButtonCount && m_buttons[static_cast<std::size_t>(button)].held;
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MouseButtonCount && m_buttons[static_cast<std::size_t>(button)].up;
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return m_touches[static_cast<std::size_t>(index)];
}

InputState& Input::State() {
    // Created on first use and shared by all the static calls.
    static InputState state;
    return state;
}

void Input::StartTextInput() {
    // Does nothing until SDL's video subsystem is up, so code driven by scripted events can call
    // it without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace engine
