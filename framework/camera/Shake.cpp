/*
 * Computes the offset and rotation of a shake from game time. Create fills in the settings, Play
 * hands the shake to the camera manager, and Initialize must have set the start time and seeds
 * before the matrix means anything. Progress gives the eased position in the shake's duration;
 * AdjustExtents turns it into an amplitude, ApplyNoise makes that swing, and ComputeMatrix joins
 * the two results. Stop rewrites the same fields to turn a running shake into a fade-out.
 */
#include "framework/camera/Shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraManager.h"

namespace BrisvaneTools::CameraManager {

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                     engine::Vector3 rotateExtent, float speed) {
    return Create(smooth, noise, moveExtent, rotateExtent, speed, true, 0.0f);
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                     engine::Vector3 rotateExtent, float speed, float duration) {
    return Create(smooth, noise, moveExtent, rotateExtent, speed, false, duration);
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                     engine::Vector3 rotateExtent, float speed, bool loop, float duration) {
    auto made = std::make_unique<Shake>();
    made->smooth = smooth;
    made->noise = noise;
    made->moveExtent = moveExtent;
    made->rotateExtent = rotateExtent;
    made->speed = speed;
    made->loop = loop;
    made->duration = duration;
    return made;
}

Shake* Shake::Play() const {
    CameraManager* manager = CameraManager::Instance();
    return manager ? manager->ShakePlay(*this) : nullptr;
}

void Shake::Initialize() {
    startTime = engine::Time::GameTime();
    seed = {engine::Random::Range(0.0f, SEED_RANGE), engine::Random::Range(0.0f, SEED_RANGE),
            engine::Random::Range(0.0f, SEED_RANGE)};
    if (!loop) return;
    duration = TRANSITION_DURATION;
    // A loop has no end to ease towards, so the fade-out half is dropped: left as EaseOut, it
    // would be still after one second yet never done.
    if (smooth == SmoothTypes::EaseInOut)
        smooth = SmoothTypes::EaseIn;
    else if (smooth == SmoothTypes::EaseOut)
        smooth = SmoothTypes::Constant;
}

void Shake::Stop(bool immediate) {
    // A fade already begun also returns here, as it has loop false and a duration of 1, so a
    // second call does not restart it.
    if (!loop && duration <= TRANSITION_DURATION) return;
    loop = false;
    smooth = SmoothTypes::EaseOut;
    duration = TRANSITION_DURATION;
    // Backdating by the full second puts Progress at 1, so IsDone holds straight away.
    startTime = engine::Time::GameTime() - (immediate ? TRANSITION_DURATION : 0.0);
}

float Shake::Progress() const {
    // No duration: over at once, where the division would give 0/0.
    if (!(duration > 0.0f)) return 1.0f;
    const double t = std::clamp((engine::Time::GameTime() - startTime) / duration, 0.0, 1.0);
    if (t >= 1.0) return 1.0f;
    // Rises fast, then levels off: halfway through, sin(pi/4) gives about 0.71.
    return static_cast<float>(std::sin(t * std::numbers::pi / 2.0));
}

bool Shake::IsDone() const {
    return !loop && Progress() >= 1.0f;
}

engine::Vector3 Shake::AdjustExtents(engine::Vector3 extents) const {
    const float p = Progress();
    switch (smooth) {
        case SmoothTypes::Constant:
            return extents;
        case SmoothTypes::EaseIn:
            return extents * p;
        case SmoothTypes::EaseOut:
            return extents * (1.0f - p);
        case SmoothTypes::EaseInOut:
            // Peaks at half the extents when p is 0.5, a third of the way through the duration, as
            // sin(pi/6) is 0.5.
            return p < 0.5f ? extents * p : extents * (1.0f - p);
    }
    return extents;
}

engine::Vector3 Shake::ApplyNoise(engine::Vector3 phase, engine::Vector3 amplitude) const {
    auto axis = [this](float ph, float amp) {
        if (noise == NoiseTypes::Sin) return amp * std::sin(ph);
        // Maps noise of 0 to 1 onto -amp to amp: 0.75 with an amp of 2 gives 1.
        return 2.0f * amp * (engine::Mathf::PerlinNoise(ph, ph) - 0.5f);
    };
    return {axis(phase.x, amplitude.x), axis(phase.y, amplitude.y), axis(phase.z, amplitude.z)};
}

engine::Matrix4x4 Shake::ComputeMatrix() const {
    const double now = engine::Time::GameTime();
    // Summed in double and narrowed last, to keep precision at large times: speed 2, time 10 and
    // seed 5 give 30.
    auto phaseOf = [&](float s) { return static_cast<float>(speed * (now + s)); };
    const engine::Vector3 phase{phaseOf(seed.x), phaseOf(seed.y), phaseOf(seed.z)};
    const engine::Vector3 zero{};
    const engine::Vector3 offset = moveExtent == zero ? zero : ApplyNoise(phase, AdjustExtents(moveExtent));
    const engine::Quaternion rotation =
        rotateExtent == zero ? engine::Quaternion::Identity()
                             : engine::Quaternion::Euler(ApplyNoise(phase, AdjustExtents(rotateExtent)));
    return engine::Matrix4x4::TRS(offset, rotation, {1.0f, 1.0f, 1.0f});
}

}  // namespace BrisvaneTools::CameraManager
