#pragma once
// Handles to running tweens and sequences. A handle is a generational id into
// the TweenManager: copying it is free, and once its tween has completed or
// been killed every call on it is a safe no-op (IsActive() turns false).
#include <cstdint>
#include <functional>

#include "engine/math/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;

// The ease a tween gets unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

class Tween {
public:
    Tween() = default;

    // Still running (waiting for its delay, playing or paused): not yet
    // completed or killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Time played in the current loop, in seconds (0 for an inactive tween).
    float Elapsed() const;
    // Loops completed so far.
    int CompletedLoops() const;
    // Length of one loop, without the delay.
    float Duration() const;

    // Settings. They take effect best before the first update; changing the
    // ease or loops of a running tween is allowed and applies from then on.
    Tween& SetEase(Ease ease);
    // A custom ease: the curve evaluated over 0..1.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops < 0: forever. 0 and 1 both mean a single play.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTimeMode(TweenTime time);
    // The object that Complete/Kill by target find this tween under (value
    // tweens of a transform already have it). A tween whose target is destroyed
    // stops by itself.
    Tween& SetTarget(const Object& target);

    // Runs once, when the last loop ends (also when completed by a call).
    Tween& OnComplete(std::function<void()> callback);
    // Runs after every update that changed the tween's values.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs at the end of each loop.
    Tween& OnStepComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Jumps to the end values, runs the completion callbacks, then the tween is gone.
    // An endless tween ends at the end of its current loop.
    void Complete();
    // Stops where it stands; with complete = true, Complete() instead.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;
    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenManager;
    Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation) {}
    TweenManager* Manager() const;

    std::uint32_t m_manager = 0;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// A timeline of tweens. Appended tweens play one after the other, joined ones
// together with the previous append; loops replay the whole timeline. A tween
// added to a sequence belongs to it: it no longer runs on its own.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    // Starts together with the last appended (or inserted) tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
