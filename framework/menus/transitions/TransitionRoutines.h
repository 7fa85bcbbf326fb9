#pragma once
// The routines transitions hand to MenuManager::PlayTransition, and the blend rules shared
// with the screen transitioner's covers. Parameters are taken by value: a routine outlives
// the call that made it.
//
//   Progress(curve, u)     the curve's value at u, or u itself for a curve without keys
//   BlendClamped           from + (to - from) * clamp(f, 0, 1)   (opacities)
//   BlendUnclamped         from + (to - from) * f                (positions, scales, sizes)
//   TracksRoutine          tracks with a delay, a duration and a curve, on the real clock
//   PauseRoutine           a game-time pause
#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"

namespace BrisvaneTools::Menus {
class Menu;
}

namespace BrisvaneTools::Menus::Transitions {

inline float Progress(const engine::AnimationCurve& curve, float u) {
    return curve.Length() > 0 ? curve.Evaluate(u) : u;
}

// f = 0 and f = 1 give `from` and `to` exactly.
inline float BlendClamped(float from, float to, float f) {
    if (f <= 0.0f) return from;
    if (f >= 1.0f) return to;
    return from + (to - from) * f;
}

template <class V>
V BlendUnclamped(V from, V to, float f) {
    if (f == 0.0f) return from;
    if (f == 1.0f) return to;
    return from + (to - from) * f;
}

// One animated value: `apply(f)` sets the target for blend factor f (0 start, 1 end).
struct Track {
    float delay = 0.0f;
    float duration = 0.0f;
    engine::AnimationCurve curve;
    std::function<void(float)> apply;
};

// Real time: every track is put at its start look at once, then follows its curve from its
// delay on, and is at its end look from delay + duration on; the callback runs when the
// last track has ended (inside the first step when every track ends at 0).
engine::Routine TracksRoutine(std::vector<Track> tracks, std::function<void()> callback);

// Game-time pause, then the callback; ends one resumption later even for 0 seconds.
engine::Routine PauseRoutine(float seconds, std::function<void()> callback);

// Hands `routine` to the menu manager for `menu`; nothing when no manager exists.
void PlayOnManager(Menu& menu, engine::Routine routine);
// The manager's StopTransition for `menu`, when a manager exists.
void StopOnManager(Menu& menu);

}  // namespace BrisvaneTools::Menus::Transitions
