#pragma once
// Named animation parameters (bool, float, int, trigger) and a controller
// that turns them into motion of the object's child transforms.
//
// The default controller animates a figure built of parts named "Body",
// "Head", "ArmL", "ArmR", "LegL" and "LegR" (any depth below the animator):
//   Idle   while "Moving" is false (breathing bob)
//   Run    while "Moving" is true; "Speed" below 1.5 jogs, 1.5 and above sprints
//   Kick   once per "Shoot" trigger (0.45 s), then back to Idle or Run
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Animator;
class Transform;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

class AnimationController {
public:
    virtual ~AnimationController() = default;
    // Called once before the first update (find parts, remember rest poses).
    virtual void Bind(Animator& animator) { (void)animator; }
    virtual void Update(Animator& animator, float dt) = 0;
    virtual std::string StateName() const = 0;
};

class Animator : public Behaviour {
public:
    Animator();

    // Setting a name that does not exist yet declares it with that type.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Reads and clears a trigger (controllers call this when they act on it).
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    void SetController(std::shared_ptr<AnimationController> controller);
    AnimationController* GetController() const { return m_controller.get(); }
    std::string CurrentStateName() const;
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Advances the controller by dt seconds (OnUpdate does this with game time).
    void Advance(float dt);

    void OnUpdate() override;
    void CopyFrom(const Component& source) override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float value = 0.0f;  // bools and triggers as 0/1, ints exactly representable
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    void Set(std::string_view name, AnimatorParameterType type, float value);

    std::map<std::string, Parameter, std::less<>> m_parameters;
    std::shared_ptr<AnimationController> m_controller;
    bool m_bound = false;
    float m_speed = 1.0f;
};

// The figures' procedural clips (see the header comment).
class FigureAnimationController : public AnimationController {
public:
    static constexpr float KickDuration = 0.45f;

    void Bind(Animator& animator) override;
    void Update(Animator& animator, float dt) override;
    std::string StateName() const override;

private:
    enum class State { Idle, Jog, Sprint, Kick };
    struct Part {
        Ref<Transform> transform;  // a limb may be destroyed under the animator
        Vector3 restPosition;
        Quaternion restRotation;
    };
    void Pose(Part& part, float pitchDegrees, Vector3 offset = Vector3::Zero());

    State m_state = State::Idle;
    float m_time = 0.0f;
    float m_kickTime = 0.0f;
    Part m_body, m_head, m_armL, m_armR, m_legL, m_legR;
};

}  // namespace engine
