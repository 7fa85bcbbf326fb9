/*
 * Turns the mouse or the first touch into shared static state that is rebuilt every tick, and
 * fires tap, release and swipe callbacks. Tick clears the per-frame fields, feeds presses and
 * releases to Down and Up, then works out the movement and runs down the swipe timer. Down opens a
 * swipe record; Up closes it and reports it if it was long enough and not cancelled. Movement is
 * measured against the last pointer reading, so the state depends on one Tick per frame.
 */
#include "framework/input/MobileInputs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/log/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace BrisvaneTools::MobileInputs {

using engine::Vector2;

bool MobileInputs::log = false;
float MobileInputs::swipeMaxDuration = 1.0f;
// Measured in the units of the pointer position; a swipe of exactly this length counts.
float MobileInputs::swipeMinLength = 500.0f;
MobileInputs::SwipeInfo MobileInputs::swipe;
std::function<void(const MobileInputs::SwipeInfo&)> MobileInputs::onSwipe;
std::function<void(const MobileInputs::SwipeInfo&)> MobileInputs::onNextSwipe;
std::function<void(Vector2)> MobileInputs::onTap;
std::function<void(Vector2)> MobileInputs::onNextTap;
std::function<void(Vector2)> MobileInputs::onUp;
std::function<void(Vector2)> MobileInputs::onNextUp;
Vector2 MobileInputs::position;
Vector2 MobileInputs::direction;
Vector2 MobileInputs::movement;
Vector2 MobileInputs::downPosition;
bool MobileInputs::down = false;
bool MobileInputs::hold = false;
bool MobileInputs::up = false;
Vector2 MobileInputs::pFingerPosition;
float MobileInputs::swipeTimer = 0.0f;

namespace {

// A reader's callback that throws is logged; the shared state still finishes its frame.
template <class F, class... A>
void Call(const char* name, const F& callback, const A&... args) {
    if (callback) engine::CallGameCode(name, [&] { callback(args...); });
}

// One-shot callbacks are cleared before they run, so one may set the next one.
template <class F, class... A>
void CallOnce(const char* name, F& slot, const A&... args) {
    if (!slot) return;
    F callback = std::exchange(slot, nullptr);
    Call(name, callback, args...);
}

}  // namespace

// ---- swipe record ----

void MobileInputs::SwipeInfo::Start(Vector2 pos) {
    start = pos;
    started = true;
    ended = false;
    cancelled = false;
}

// The order matters: the angle and the length read the end position just stored, and the direction
// reads the new angle. The cancelled flag is left alone, so Up can still tell that the swipe timed
// out.
void MobileInputs::SwipeInfo::End(Vector2 pos) {
    end = pos;
    started = false;
    ended = true;
    angle = Angle();
    length = Length();
    direction = DirectionOf(angle);
}

void MobileInputs::SwipeInfo::Cancel() {
    started = false;
    ended = false;
    cancelled = true;
    start = Vector2();
    end = Vector2();
    angle = 0.0f;
}

float MobileInputs::SwipeInfo::Length() const {
    return Vector2::Distance(start, end);
}

float MobileInputs::SwipeInfo::Angle() const {
    const Vector2 travel = end - start;
    const float length = travel.Length();
    // A press released on the same spot has no direction to normalise; it gets angle 0 and
    // therefore UP.
    if (length <= 0.0f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
    const float cosine = std::clamp(Vector2::Dot(Vector2::Up(), travel / length), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * engine::Mathf::Rad2Deg;
    // acos covers only 0 to 180, so travel to the left is mirrored: straight left gives 90, which
    // becomes 270 and so LEFT.
    return end.x < start.x ? 360.0f - degrees : degrees;
}

MobileInputs::Direction MobileInputs::DirectionOf(float angle) {
    // UP spans the wrap at 360, so it needs two tests joined by "or"; the later tests rely on it
    // having taken everything below 45.
    if (angle >= 315.0f || angle < 45.0f) return Direction::UP;
    if (angle < 135.0f) return Direction::RIGHT;
    if (angle < 225.0f) return Direction::DOWN;
    return Direction::LEFT;
}

const char* MobileInputs::DirectionName(Direction d) {
    switch (d) {
        case Direction::UP:
            return "UP";
        case Direction::RIGHT:
            return "RIGHT";
        case Direction::DOWN:
            return "DOWN";
        case Direction::LEFT:
            return "LEFT";
    }
    return "UP";
}

// ---- the frame ----

void MobileInputs::Tick() {
    // Callbacks fired from Down and Up run before position and movement are filled in again, so
    // they find zeros there and should use their argument.
    down = false;
    hold = false;
    up = false;
    movement = Vector2();
    direction = Vector2();
    position = Vector2();

    const engine::InputState& input = engine::Input::State();
    if (input.IsAuthoringMode()) {
        const Vector2 mouse = input.MousePosition();
        if (input.GetMouseButtonDown(0)) {
            Down(mouse);
        } else if (input.GetMouseButtonUp(0)) {
            Up(mouse);
        } else if (input.GetMouseButton(0)) {
            hold = true;
        }
        position = mouse;
    } else if (input.TouchCount() > 0) {
        const engine::Touch touch = input.GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended) {
            Up(touch.position);
        } else {
            if (touch.phase == engine::TouchPhase::Began) Down(touch.position);
            hold = true;
        }
        position = touch.position;
    }

    // Call this once per tick, since it also stores the new reading. A pointer going from (100,
    // 50) to (130, 90) gives movement (30, 40) and direction (0.6, 0.8); movement shorter than 1
    // keeps its length.
    movement = GetMovement(position);
    direction = Vector2::ClampMagnitude(movement, 1.0f);

    if (swipe.started) {
        // The cancel comes on the tick after the timer runs out. With a limit of 1 and frames of
        // 0.5 the press tick leaves 0.5, the next 0, and the third cancels, unless that tick
        // brings the release, which is handled first.
        if (swipeTimer > 0.0f) {
            swipeTimer -= engine::Time::UnscaledDeltaTime();
        } else {
            swipe.Cancel();
            if (log) engine::Log("Swipe took too long, cancelled.");
        }
    }
}

void MobileInputs::Down(Vector2 pos) {
    downPosition = pos;
    down = true;
    up = false;
    swipe.Start(pos);
    swipeTimer = swipeMaxDuration;
    Call("MobileInputs.onTap", onTap, pos);
    CallOnce("MobileInputs.onNextTap", onNextTap, pos);
    if (log) engine::Log("Tap detected! Position {}", pos);
}

void MobileInputs::Up(Vector2 pos) {
    down = false;
    up = true;
    downPosition = Vector2();
    swipe.End(pos);
    // The cancelled test is needed because Cancel zeroed the start: a late release at (600, 300)
    // would measure about 671 from the origin and pass the default minimum of 500.
    if (!swipe.cancelled && swipe.length >= swipeMinLength) {
        // Callbacks get a copy: one that starts a new press must not change what the next one reads.
        const SwipeInfo ended = swipe;
        Call("MobileInputs.onSwipe", onSwipe, ended);
        CallOnce("MobileInputs.onNextSwipe", onNextSwipe, ended);
        if (log) engine::Log("Swipe detected! Direction {}", DirectionName(ended.direction));
    }
    Call("MobileInputs.onUp", onUp, pos);
    CallOnce("MobileInputs.onNextUp", onNextUp, pos);
}

Vector2 MobileInputs::GetMovement(Vector2 cPosition) {
    const Vector2 moved = cPosition - pFingerPosition;
    const engine::InputState& input = engine::Input::State();
    if (input.IsAuthoringMode()) {
        pFingerPosition = input.MousePosition();
    } else if (input.TouchCount() > 0) {
        pFingerPosition = input.GetTouch(0).position;
    }
    return moved;
}

Vector2 MobileInputs::GetCurrentMovement() {
    return position - pFingerPosition;
}

void MobileInputs::Reset() {
    // These defaults repeat the definitions at the top; change both together.
    log = false;
    swipeMaxDuration = 1.0f;
    swipeMinLength = 500.0f;
    swipe = SwipeInfo();
    onSwipe = nullptr;
    onNextSwipe = nullptr;
    onTap = nullptr;
    onNextTap = nullptr;
    onUp = nullptr;
    onNextUp = nullptr;
    position = Vector2();
    direction = Vector2();
    movement = Vector2();
    downPosition = Vector2();
    down = false;
    hold = false;
    up = false;
    pFingerPosition = Vector2();
    swipeTimer = 0.0f;
}

}  // namespace BrisvaneTools::MobileInputs
