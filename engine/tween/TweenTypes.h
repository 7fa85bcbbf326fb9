#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start values
    Yoyo,         // play backwards, then forwards again
    Incremental,  // continue from the end: each loop adds the change once more
};

// Which clock drives a tween.
enum class TweenTime {
    Game,  // scaled game time: stops at time scale 0
    Real,  // unscaled real time: user-interface animation
};

}  // namespace engine
