/*
 * Keeps named parameters and drives a controller that turns them into motion. Game code sets
 * parameters at any time; on each update Advance binds the controller if needed and passes it the
 * scaled time step, and the controller reads the parameters back and consumes triggers. The figure
 * controller picks a state, then poses each part as an offset from the rest pose taken in Bind.
 * Because poses start from rest each time, rounding does not build up from frame to frame.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

Animator::Animator() : m_controller(std::make_shared<FigureAnimationController>()) {}

// The map's std::less<> lets a string_view be looked up without building a std::string.
Animator::Parameter* Animator::Find(std::string_view name) {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? nullptr : &it->second;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? nullptr : &it->second;
}

// The first setter used on a name fixes its type for good. A later setter of another type logs a
// warning and leaves the old value in place.
void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
    Parameter* p = Find(name);
    if (!p) {
        m_parameters.emplace(std::string(name), Parameter{type, value});
        return;
    }
    if (p->type != type) {
        LogWarning("Animator parameter \"{}\" has another type; the value is ignored.", name);
        return;
    }
    p->value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
// The getters don't check the stored type: a float parameter of 0.5 reads as true here and as 0
// through GetInteger. An unknown name gives false or zero.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? static_cast<int>(p->value) : 0;
}
// The trigger stays raised until it is consumed or reset, so several calls between two updates
// count as one.
void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name); p && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
}
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name);
    if (!p || p->type != AnimatorParameterType::Trigger || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}
bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::SetController(std::shared_ptr<AnimationController> controller) {
    m_controller = std::move(controller);
    // Makes the next Advance call Bind, which must happen before the new controller's first
    // Update. A null controller is allowed and stops the animation.
    m_bound = false;
}

std::string Animator::CurrentStateName() const {
    return m_controller ? m_controller->StateName() : "";
}

void Animator::Advance(float dt) {
    if (!m_controller) return;
    // Binding waits for the first Advance rather than the constructor, so child parts added in
    // between are found.
    if (!m_bound) {
        m_controller->Bind(*this);
        m_bound = true;
    }
    // At speed 0 the controller still runs with a zero step: triggers are consumed and states can
    // change, but poses stop progressing.
    m_controller->Update(*this, dt * m_speed);
}

void Animator::OnUpdate() {
    Advance(Time::DeltaTime());
}

void Animator::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    if (const auto* o = dynamic_cast<const Animator*>(&source)) {
        // Triggers still raised in the source are copied along. The controller is not: this
        // animator keeps its own, which binds to its own children.
        m_parameters = o->m_parameters;
        m_speed = o->m_speed;
    }
}

namespace {

// Searches depth first and returns the first match, so a part deep under the first child wins over
// a second child of the same name. The root itself is not tested.
Transform* FindPart(Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (Transform* child : root->GetChildren()) {
        if (child->GetSceneObject() && child->GetSceneObject()->GetName() == name) return child;
        if (Transform* deeper = FindPart(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void FigureAnimationController::Bind(Animator& animator) {
    Transform* root = animator.GetTransform();
    const auto bind = [&](Part& part, std::string_view name) {
        // A part that isn't found keeps a null transform, and Pose then skips it. The pose held at
        // this moment becomes the rest pose, so the figure should be standing neutrally when it is
        // bound.
        part.transform = FindPart(root, name);
        if (part.transform) {
            part.restPosition = part.transform->GetLocalPosition();
            part.restRotation = part.transform->GetLocalRotation();
        }
    };
    bind(m_body, "Body");
    bind(m_head, "Head");
    bind(m_armL, "ArmL");
    bind(m_armR, "ArmR");
    bind(m_legL, "LegL");
    bind(m_legR, "LegR");
}

void FigureAnimationController::Pose(Part& part, float pitchDegrees, Vector3 offset) {
    if (!part.transform) return;
    part.transform->SetLocalPositionAndRotation(
        part.restPosition + offset, part.restRotation * Quaternion::Euler(pitchDegrees, 0.0f, 0.0f));
}

void FigureAnimationController::Update(Animator& animator, float dt) {
    // Checked before anything else, so a new trigger during a kick restarts it from the beginning.
    if (animator.ConsumeTrigger("Shoot")) {
        m_state = State::Kick;
        m_kickTime = 0.0f;
    }
    if (m_state == State::Kick) {
        m_kickTime += dt;
        // Idle is only a stepping stone: the next block runs in the same update and chooses the
        // motion from the parameters, so a moving figure goes from kick to run without an idle
        // frame.
        if (m_kickTime >= KickDuration) m_state = State::Idle;
    }
    if (m_state != State::Kick) {
        const bool moving = animator.GetBool("Moving");
        m_state = !moving ? State::Idle : (animator.GetFloat("Speed") >= 1.5f ? State::Sprint : State::Jog);
    }
    m_time += dt;
    const float tau = 2.0f * Mathf::PI;

    switch (m_state) {
        case State::Idle: {
            // Half a cycle per second, so one full breath takes two seconds at speed 1.
            const float breath = std::sin(m_time * tau * 0.5f);
            Pose(m_body, 0.0f, Vector3(0, 0.015f * breath, 0));
            Pose(m_head, 2.0f * breath);
            Pose(m_armL, 4.0f * breath);
            Pose(m_armR, -4.0f * breath);
            Pose(m_legL, 0.0f);
            Pose(m_legR, 0.0f);
            break;
        }
        case State::Jog:
        case State::Sprint: {
            const bool sprint = m_state == State::Sprint;
            const float frequency = sprint ? 2.6f : 1.6f;
            const float swing = sprint ? 45.0f : 30.0f;
            const float phase = std::sin(m_time * tau * frequency);
            // The absolute cosine peaks twice per stride, when the sine is zero and the legs pass
            // each other, so the body is highest there and lowest at full swing.
            const float bob = std::fabs(std::cos(m_time * tau * frequency));
            Pose(m_body, sprint ? 12.0f : 6.0f, Vector3(0, 0.06f * bob, 0));
            Pose(m_head, sprint ? -8.0f : -4.0f);
            Pose(m_legL, swing * phase);
            Pose(m_legR, -swing * phase);
            // Each arm swings against the leg on its own side at 0.8 of its angle: 36 degrees
            // against 45 in a sprint, 24 against 30 in a jog.
            Pose(m_armL, -swing * 0.8f * phase);
            Pose(m_armR, swing * 0.8f * phase);
            break;
        }
        case State::Kick: {
            // Wind up backwards, then swing through.
            const float t = Mathf::Clamp01(m_kickTime / KickDuration);
            // The two ramps meet at 40 degrees when t is 0.4, which is 0.18 s into the kick. At t
            // = 0.7 the second ramp is halfway: 40 - 115 * 0.5 = -17.5 degrees.
            const float leg =
                t < 0.4f ? Mathf::Lerp(0.0f, 40.0f, t / 0.4f) : Mathf::Lerp(40.0f, -75.0f, (t - 0.4f) / 0.6f);
            // Fades the leg back to rest over the last 15 percent: at t = 0.925 the factor is 0.5,
            // and it nears 0 as t approaches 1. Without it the leg would snap back from about -75
            // degrees.
            const float settle = t > 0.85f ? (1.0f - t) / 0.15f : 1.0f;
            Pose(m_legR, leg * settle);
            Pose(m_legL, 0.0f);
            // sin(t * PI) is zero at both ends and largest halfway, so body and arms leave the
            // rest pose and return to it smoothly.
            Pose(m_body, -10.0f * std::sin(t * Mathf::PI));
            Pose(m_armL, -35.0f * std::sin(t * Mathf::PI));
            Pose(m_armR, 25.0f * std::sin(t * Mathf::PI));
            Pose(m_head, 0.0f);
            break;
        }
    }
}

// Jog is reported as "Run", so code comparing state names must not look for "Jog".
std::string FigureAnimationController::StateName() const {
    switch (m_state) {
        case State::Idle:
            return "Idle";
        case State::Jog:
            return "Run";
        case State::Sprint:
            return "Sprint";
        case State::Kick:
            return "Kick";
    }
    return "Idle";
}

}  // namespace engine
