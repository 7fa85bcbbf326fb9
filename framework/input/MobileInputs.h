#pragma once
// One shared pointer state per frame: down, held, released, where, how far it moved,
// plus tap, release and swipe notifications. One pointer is tracked: the mouse's
// primary button in authoring mode, the first touch on a touch device.
//
// Tick() runs once per frame (the promotional hand calls it); other readers see what
// the last tick left. Main thread only. The swipe timeout counts real time, so it still
// runs while the game is frozen (the console sets the time scale to 0).
#include <cstdint>
#include <functional>

#include "engine/math/Vector2.h"

namespace BrisvaneTools::MobileInputs {

class MobileInputs {
public:
    enum class Direction : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

    struct SwipeInfo {
        engine::Vector2 start;
        engine::Vector2 end;
        float angle = 0.0f;  // degrees clockwise from straight up, 0..360
        float length = 0.0f;
        Direction direction = Direction::UP;
        bool started = false;
        bool ended = false;
        bool cancelled = false;

        void Start(engine::Vector2 pos);
        void End(engine::Vector2 pos);
        // Clears the positions and the angle; length and direction keep their values.
        void Cancel();
        float Angle() const;
        float Length() const;
    };

    // UP from 315 (inclusive) round to 45 (exclusive), then RIGHT, DOWN, LEFT per quarter.
    static Direction DirectionOf(float angle);
    static const char* DirectionName(Direction direction);

    static bool log;
    static float swipeMaxDuration;
    static float swipeMinLength;
    static SwipeInfo swipe;
    static std::function<void(const SwipeInfo&)> onSwipe;
    static std::function<void(const SwipeInfo&)> onNextSwipe;
    static std::function<void(engine::Vector2)> onTap;
    static std::function<void(engine::Vector2)> onNextTap;
    static std::function<void(engine::Vector2)> onUp;
    static std::function<void(engine::Vector2)> onNextUp;
    static engine::Vector2 position;   // (0, 0) on a touch-device frame without a touch
    static engine::Vector2 direction;  // movement no longer than 1
    static engine::Vector2 movement;
    static engine::Vector2 downPosition;
    static bool down;
    static bool hold;
    static bool up;
    static engine::Vector2 pFingerPosition;
    static float swipeTimer;

    MobileInputs() = delete;

    static void Tick();
    static void Down(engine::Vector2 pos);
    static void Up(engine::Vector2 pos);
    // cPosition minus the previous reading; the reading then becomes the pointer's
    // position now (kept on a touch-device frame without a touch).
    static engine::Vector2 GetMovement(engine::Vector2 cPosition);
    static engine::Vector2 GetCurrentMovement();

    // Back to the values at start (callbacks cleared); for tests and scene resets.
    static void Reset();
};

}  // namespace BrisvaneTools::MobileInputs
