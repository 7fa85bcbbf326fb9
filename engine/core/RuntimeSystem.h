#pragma once

namespace engine {

class Runtime;
class Scene;

// How a higher engine module (input, physics, pointer events, tweens, cameras, renderer)
// joins the frame without the core knowing it. Hooks run in the order systems were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;

    // Added to a runtime (the runtime is reachable here and through Runtime::Current()).
    virtual void OnAttach(Runtime& runtime) { (void)runtime; }
    // 1: platform events into the frame's input state.
    virtual void OnFrameBegin() {}
    // 3: once per fixed step, after the behaviours' OnPhysicsStep.
    virtual void OnFixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // 4: pointer events.
    virtual void OnPointerEvents() {}
    // 5: after OnUpdate, routines and timers (tweens).
    virtual void OnAfterUpdate() {}
    // 6: after OnLateUpdate (camera brain, shake, layout).
    virtual void OnAfterLateUpdate() {}
    // 7: after the behaviours' OnPreRender.
    virtual void OnRender() {}
    // 8: after the end-of-frame routines, before destructions take effect.
    virtual void OnEndOfFrame() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    // After the behaviours' OnApplicationQuit.
    virtual void OnApplicationQuit() {}
    // A scene was unloaded: its objects are destroyed, the scene itself still exists.
    virtual void OnSceneUnloaded(Scene& scene) { (void)scene; }
    // The active scene changed (either may be nullptr; `previous` may be unloading).
    virtual void OnActiveSceneChanged(Scene* previous, Scene* next) {
        (void)previous;
        (void)next;
    }
    // The runtime is going away; scenes are already destroyed.
    virtual void OnShutdown() {}
};

}  // namespace engine
