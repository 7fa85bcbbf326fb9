#pragma once
// A camera transition: one blend from the current managed camera to another. Playing it
// sets the brain's default blend, swaps the two cameras' priorities and activation, and
// calls back once its duration has passed in unscaled time. The camera manager plays a
// fresh copy of an authored asset each time, so a transition object serves one blend.
#include <functional>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/vcam/CameraBlend.h"

namespace BrisvaneTools::CameraManager {

class ManagedCamera;

using BlendStyle = engine::BlendStyle;

enum class UpdateDurationTypes { Both = 0, Shorter = 1, Longer = 2 };

class Transition : public engine::Asset {
public:
    float duration = 0.5f;
    BlendStyle style = BlendStyle::EaseInOut;
    engine::AnimationCurve curve;

    static std::unique_ptr<Transition> Create(float duration, BlendStyle style);
    // Style Custom with that curve.
    static std::unique_ptr<Transition> Create(float duration, const engine::AnimationCurve& curve);

    float Duration() const { return duration; }
    BlendStyle Style() const { return style; }
    const engine::AnimationCurve& Curve() const { return curve; }
    // Elapsed fraction of the blend; 1 once over.
    float Progression() const { return m_progression; }

    // Either camera may be absent: then the blend is over at once.
    void Play(ManagedCamera* out, ManagedCamera* in, std::function<void()> callback);
    // Stops waiting for the end of a blend that is not over; the blend itself goes on.
    void Kill(bool callback);
    // Retimes the brain's blend in progress, keeping its elapsed fraction.
    void UpdateDuration(float newDuration, UpdateDurationTypes type);

private:
    static engine::Routine EndRoutine(engine::Ref<Transition> self, float duration);
    static void RunCallback(std::function<void()> callback);

    engine::Ref<ManagedCamera> m_out;
    engine::Ref<ManagedCamera> m_in;
    std::function<void()> m_callback;
    engine::RoutineHandle m_endRoutine;
    float m_progression = 0.0f;
};

// For classes whose own member is named Transition.
using TransitionAsset = Transition;

}  // namespace BrisvaneTools::CameraManager
