#pragma once
// The input of the current frame: mouse, touches, keyboard and typed text.
//
// Sections: modes, frame feeding (BeginFrame + HandleEvent), mouse, touches,
// keyboard and text, the static facade over the runtime's one state.
//
// The state is fed from SDL events so tests can script them. A press and a
// release inside one frame still report both edges: the mouse reports down and
// up in that frame; a touch reports Began in that frame and Ended in the next,
// so readers that look at the first touch's phase never miss the press.
#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Authoring: a desktop with a mouse. TouchDevice: the pointer is the first touch.
enum class InputMode { Authoring, TouchDevice };

// One key press (first or repeated) or one piece of typed text, in arrival order: text
// fields edit from these, so a held key's repeats and several presses in one frame count.
struct KeyTextEvent {
    enum class Kind { Key, Text };
    Kind kind = Kind::Key;
    std::int32_t key = 0;  // Key: the SDL key code
    bool repeat = false;   // Key: an auto-repeat of a held key
    std::string text;      // Text: UTF-8
};

class InputState {
public:
    static constexpr int MouseButtonCount = 3;  // primary, secondary, middle

    // Starts a new frame: clears the edges of the last one, drops finished
    // touches, turns untouched ones stationary, ends deferred releases.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    // Focus loss: touches are cancelled, buttons and keys released without an edge.
    void CancelAll();

    void SetMode(InputMode mode) { m_mode = mode; }
    InputMode Mode() const { return m_mode; }
    bool IsAuthoringMode() const { return m_mode == InputMode::Authoring; }
    // Makes the mouse's primary button act as finger 0 (desktop tests of touch code).
    void SetTouchFromMouse(bool on) { m_touchFromMouse = on; }
    bool TouchFromMouse() const { return m_touchFromMouse; }
    // Window points -> drawable pixels (high-DPI windows).
    void SetPixelScale(float scale) { m_pixelScale = scale > 0.0f ? scale : 1.0f; }

    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return m_mousePosition; }
    Vector2 MouseScrollDelta() const { return m_scroll; }

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // Out-of-range indices give a default touch.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return m_touches; }

    bool GetKeyDown(KeyCode key) const { return m_keysDown.contains(static_cast<std::int32_t>(key)); }
    bool GetKey(KeyCode key) const { return m_keysHeld.contains(static_cast<std::int32_t>(key)); }
    bool GetKeyUp(KeyCode key) const { return m_keysUp.contains(static_cast<std::int32_t>(key)); }
    bool AnyKeyDown() const { return !m_keysDown.empty(); }
    // Text typed this frame (UTF-8), for text fields.
    const std::string& InputString() const { return m_text; }
    // Key presses (with repeats) and typed text of this frame, in order.
    const std::vector<KeyTextEvent>& KeyTextEvents() const { return m_keyText; }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchEntry {
        Touch touch;
        bool touchedThisFrame = false;
        bool endPending = false;  // went up in the frame it went down
    };

    Vector2 ToScreen(float windowX, float windowY) const;
    Vector2 NormalizedToScreen(float x, float y) const;
    void FingerDown(std::int64_t id, Vector2 position);
    void FingerMove(std::int64_t id, Vector2 position);
    void FingerUp(std::int64_t id, Vector2 position);
    TouchEntry* FindTouch(std::int64_t id);
    void RebuildTouchList();

    InputMode m_mode = InputMode::Authoring;
    bool m_touchFromMouse = false;
    float m_pixelScale = 1.0f;

    std::array<Button, MouseButtonCount> m_buttons{};
    Vector2 m_mousePosition;
    Vector2 m_scroll;

    std::vector<TouchEntry> m_touchEntries;
    std::vector<Touch> m_touches;

    std::unordered_set<std::int32_t> m_keysHeld;
    std::unordered_set<std::int32_t> m_keysDown;
    std::unordered_set<std::int32_t> m_keysUp;
    std::string m_text;
    std::vector<KeyTextEvent> m_keyText;
};

// Static access to the state the platform feeds each frame.
class Input {
public:
    static InputState& State();

    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static Vector2 MousePosition() { return State().MousePosition(); }
    static int TouchCount() { return State().TouchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static const std::string& InputString() { return State().InputString(); }
    static bool IsAuthoringMode() { return State().IsAuthoringMode(); }
    // The desktop build behaving as a touch device (the mouse is finger 0).
    static void SimulateTouchDevice() {
        State().SetMode(InputMode::TouchDevice);
        State().SetTouchFromMouse(true);
    }

    // Text fields call these around editing (on-screen keyboard on phones).
    static void StartTextInput();
    static void StopTextInput();
};

}  // namespace engine
