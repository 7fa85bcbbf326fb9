#pragma once
// A procedural camera shake: an offset and a rotation driven by noise, under an envelope
// that eases in, out, both or stays constant, for a fixed duration or looping until
// stopped. The camera manager plays copies of authored shakes and composes their matrices
// into the view after all updates of the frame. Times are game time: shakes freeze while
// the game's time is stopped.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace BrisvaneTools::CameraManager {

class Shake : public engine::Asset {
public:
    static constexpr float TRANSITION_DURATION = 1.0f;
    static constexpr float SEED_RANGE = 1000.0f;

    enum class SmoothTypes { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class NoiseTypes { Perlin = 0, Sin = 1 };

    SmoothTypes smooth = SmoothTypes::EaseOut;
    NoiseTypes noise = NoiseTypes::Perlin;
    engine::Vector3 moveExtent;    // world units, in the camera's local space
    engine::Vector3 rotateExtent;  // degrees (Euler angles), in the camera's local space
    float speed = 0.0f;
    bool loop = false;
    float duration = 0.0f;   // when not looping
    engine::Vector3 seed;    // run-time: one random phase per axis
    double startTime = 0.0;  // run-time: when the shake (or its stop) started

    // Looping.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                         engine::Vector3 rotateExtent, float speed);
    // Ends after `duration`.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                         engine::Vector3 rotateExtent, float speed, float duration);
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, engine::Vector3 moveExtent,
                                         engine::Vector3 rotateExtent, float speed, bool loop,
                                         float duration);

    // Plays a copy through the camera manager and returns it (nullptr without a manager).
    Shake* Play() const;
    // Prepares a copy for playing: start time, seeds, and a looping shake's one-second ease.
    void Initialize();
    // A looping shake, or one longer than the stop's ease, fades out over one second from
    // now; `immediate` ends it at once (removed by the next composition).
    void Stop(bool immediate);

    // Eased 0..1; a shake of no duration is at 1 at once.
    float Progress() const;
    bool IsDone() const;
    engine::Matrix4x4 ComputeMatrix() const;

    // The envelope applied to extents at the current progress.
    engine::Vector3 AdjustExtents(engine::Vector3 extents) const;
    engine::Vector3 ApplyNoise(engine::Vector3 phase, engine::Vector3 amplitude) const;
};

}  // namespace BrisvaneTools::CameraManager
