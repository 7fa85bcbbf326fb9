#pragma once
// A component-based state machine: the machine is a component, each state another
// component on the same scene object. At most one state is current; the machine
// forwards its per-frame, physics-step and late steps to that state only.
//
//   class Keeper : public StateMachineComponent<Keeper> {};
//   class Guarding : public State<Keeper> { void UpdateState() override; };
//
// States are matched by exact class (a state of a derived class is no match).
// A state component that is destroyed stays listed but is skipped: it is never
// called again and is never found by GetState. Machines that override OnCreate,
// OnUpdate, OnPhysicsStep or OnLateUpdate call the base step.

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class M>
class StateMachineComponent;

template <class M>
class State : public engine::Behaviour {
public:
    // The machine this state belongs to (nullptr before it was added or once it is gone).
    M* Context() const { return static_cast<M*>(context.Get()); }
    // True while this state is current.
    bool Activate() const { return activate; }

    // Asks the machine to make this state current.
    void EnableState();
    // Asks the machine to switch to no state: whichever state is current ends.
    void DisableState();

protected:
    virtual void InitializeState(M& stateMachine) { context = engine::Ref<engine::Behaviour>(&stateMachine); }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void PhysicsUpdateState() {}
    virtual void PostUpdateState() {}
    virtual void EndState() { activate = false; }

    // Held as its component base: M is still incomplete where State<M> is first used.
    engine::Ref<engine::Behaviour> context;
    bool activate = false;

private:
    friend class StateMachineComponent<M>;
};

template <class M>
class StateMachineComponent : public engine::Behaviour {
public:
    using StateType = DesignPatterns::State<M>;

    const std::vector<engine::Ref<StateType>>& States() const { return states; }
    // The current state, or nullptr.
    StateType* State() const { return state.Get(); }

    // Lists the state (twice when added twice) and binds it to this machine.
    void AddState(StateType& added) {
        states.emplace_back(&added);
        added.InitializeState(static_cast<M&>(*this));
    }

    // Unlists the first occurrence; a current state stays current and is not ended.
    void RemoveState(StateType& removed) {
        const engine::Ref<StateType> ref(&removed);
        if (auto it = std::find(states.begin(), states.end(), ref); it != states.end()) states.erase(it);
    }

    // The first listed state whose class is exactly `type`.
    StateType* GetState(std::type_index type) const {
        for (const engine::Ref<StateType>& ref : states)
            if (StateType* candidate = ref.Get(); candidate && std::type_index(typeid(*candidate)) == type)
                return candidate;
        return nullptr;
    }
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(std::type_index(typeid(S))));
    }

    // Switches to the first listed state of exactly that class; without one nothing changes.
    void SwitchToState(std::type_index type) {
        if (StateType* found = GetState(type)) SwitchToState(found);
    }
    template <class S>
    void SwitchToState() {
        SwitchToState(std::type_index(typeid(S)));
    }

    // Ends the current state and starts `next` (nullptr: no state). Switching to the
    // current state does nothing.
    void SwitchToState(StateType* next) {
        const engine::Ref<StateType> nextRef(next);
        if (nextRef == state) return;
        if (StateType* current = state.Get()) current->EndState();
        state = nextRef;
        if (next) next->StartState();
    }

protected:
    // Lists every state component of this object, in component order; none starts.
    void OnCreate() override {
        for (StateType* found : GetSceneObject()->template GetComponents<StateType>()) AddState(*found);
    }
    void OnUpdate() override {
        if (StateType* current = state.Get()) current->UpdateState();
    }
    void OnPhysicsStep() override {
        if (StateType* current = state.Get()) current->PhysicsUpdateState();
    }
    void OnLateUpdate() override {
        if (StateType* current = state.Get()) current->PostUpdateState();
    }

private:
    std::vector<engine::Ref<StateType>> states;
    engine::Ref<StateType> state;
};

template <class M>
void State<M>::EnableState() {
    if (M* machine = Context()) machine->SwitchToState(this);
}

template <class M>
void State<M>::DisableState() {
    if (M* machine = Context()) machine->SwitchToState(nullptr);
}

}  // namespace BrisvaneTools::Core::DesignPatterns
