/*
 * Runs a set of tracks against one shared real-time start and passes routines to the menu manager
 * if there is one. Each frame computes progress from the clock instead of adding up steps, so a
 * slow frame skips ahead without lengthening the animation.
 */
#include "framework/menus/transitions/TransitionRoutines.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "framework/menus/MenuManager.h"

namespace BrisvaneTools::Menus::Transitions {

engine::Routine TracksRoutine(std::vector<Track> tracks, std::function<void()> callback) {
    const double t0 = engine::Time::RealTime();
    double total = 0.0;
    for (const Track& track : tracks) {
        total = std::max(total, static_cast<double>(track.delay) + track.duration);
        if (track.apply) track.apply(0.0f);
    }
    // With a total of 0 the body is skipped, and the callback runs without any wait.
    for (double now = t0; now < t0 + total; now = engine::Time::RealTime()) {
        for (const Track& track : tracks) {
            const double start = t0 + track.delay;
            if (now < start || !track.apply) continue;
            // With delay 0.1 and duration 0.25, a time 0.2 after the start gives u = 0.4. A
            // duration of 0 never reaches the division, because this test then fails.
            if (now < start + track.duration) {
                const float u = static_cast<float>((now - start) / track.duration);
                track.apply(Progress(track.curve, u));
            } else {
                track.apply(1.0f);
            }
        }
        co_await engine::NextFrame();
    }
    // The loop leaves as soon as the total has passed, often before the last track was set to its
    // end, so the end values are applied here.
    for (const Track& track : tracks)
        if (track.apply) track.apply(1.0f);
    if (callback) callback();
}

engine::Routine PauseRoutine(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}

void PlayOnManager(Menu& menu, engine::Routine routine) {
    if (MenuManager* manager = MenuManager::Instance()) manager->PlayTransition(menu, std::move(routine));
}

void StopOnManager(Menu& menu) {
    if (MenuManager* manager = MenuManager::Instance()) manager->StopTransition(menu);
}

}  // namespace BrisvaneTools::Menus::Transitions
