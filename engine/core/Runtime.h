#pragma once

// The runtime: owns the scenes, their objects and the plug-in systems, and runs the frame.
//   frame       Step(dt) (manual clock), RunFrame() (real clock); phases 1-8 below
//   scenes      CreateScene, UnloadScene, active and persistent scenes
//   lifecycle   creation batches, activation, deferred destruction (used by SceneObject/Behaviour)
//   systems     AddSystem<T>, GetSystem<T>
//   lookups     FindFirstOfType<T>, FindAllOfType<T>
//   timers      CallLater
//
// Frame order: 1 OnFrameBegin + focus; 2 OnStart of newly enabled behaviours; 3 fixed steps
// (OnPhysicsStep, OnFixedStep, physics-step routines); 4 OnPointerEvents; 5 OnUpdate,
// per-frame and timed routines, timers, OnAfterUpdate; 6 OnLateUpdate, OnAfterLateUpdate;
// 7 OnPreRender, OnRender; 8 end-of-frame routines, OnEndOfFrame, destructions take effect.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeKeeper.h"

namespace engine {

enum class FramePhase {
    Idle,
    FrameBegin,
    Start,
    FixedStep,
    PointerEvents,
    Update,
    LateUpdate,
    Render,
    EndOfFrame,
};

class Runtime {
public:
    // A runtime on a manual clock (headless runs, tests).
    Runtime();
    explicit Runtime(std::unique_ptr<Clock> clock);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // Quit step if not yet run, then every scene's objects are destroyed (OnDisable,
    // OnDestroy), then the systems go.
    ~Runtime();

    // The runtime alive now (the newest, if a test nests one), or nullptr.
    static Runtime* Current();

    // Runs the start-up registry once; the first frame calls it when nobody did.
    void Start();
    bool HasStarted() const { return m_started; }

    // One frame of `dt` real seconds; a manual clock is advanced by dt.
    void Step(double dt);
    // One frame timed by the clock.
    void RunFrame();
    FramePhase GetPhase() const { return m_phase; }
    bool IsInFrame() const { return m_phase != FramePhase::Idle; }

    TimeKeeper& GetTime() { return m_time; }
    const TimeKeeper& GetTime() const { return m_time; }
    Clock& GetClock() { return *m_clock; }
    RoutineScheduler& GetRoutines() { return m_routines; }

    // Quit step: every enabled behaviour's OnApplicationQuit, the systems', then IsQuitting()
    // turns true. Inside a frame it runs when the frame ends.
    void Quit();
    bool IsQuitRequested() const { return m_quitRequested || m_quitting; }
    bool IsQuitting() const { return m_quitting; }

    // Focus changes reach behaviours (OnApplicationFocus) at the start of the next frame.
    void SetFocus(bool focused) { m_pendingFocus = focused; }
    bool HasFocus() const { return m_focus; }

    // ---- systems ----
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        static_assert(std::is_base_of_v<RuntimeSystem, T>, "AddSystem<T> needs a RuntimeSystem");
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        m_systems.push_back(std::move(system));
        ref.OnAttach(*this);
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- scenes ----
    // An unlisted scene takes no part in the lists and lookups below until ListScene; it never
    // becomes the active scene while unlisted.
    Scene& CreateScene(std::string name, int buildIndex = -1, SceneListing listing = SceneListing::Listed);
    void ListScene(Scene& scene);
    // Destroys the scene's objects now (OnDisable, OnDestroy), tells the systems
    // (OnSceneUnloaded, then OnActiveSceneChanged when it was the active one) and drops the
    // scene. Inside a frame their memory is freed at the frame's end, so a callback of one of
    // them may call this. The persistent scene is refused.
    bool UnloadScene(Scene& scene);
    // nullptr only when every ordinary scene was unloaded; creating an object then makes one.
    Scene* GetActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene() const { return *m_persistentScene; }
    // Loaded listed scenes in load order; the persistent scene last when asked for.
    std::vector<Scene*> GetLoadedScenes(bool includePersistent = false) const;
    Scene* FindScene(const std::string& name) const;
    // Moves a root object and its hierarchy to another loaded scene (appended to its roots).
    // Refused for child objects: they belong to their root's scene.
    bool MoveObjectToScene(SceneObject& root, Scene& scene);
    Scene* FindSceneByBuildIndex(int buildIndex) const;

    // ---- destruction ----
    // Takes effect at the end of the frame; the object still resolves until then. Objects no
    // scene owns are refused (one log line) unless they CanBeDestroyed: those are freed through
    // their owner (an asset copy goes back to the asset store).
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    // Runs pending destructions now (the frame does it in step 8).
    void FlushDestroyed();
    std::size_t ObjectCount() const { return m_objects.size(); }

    // ---- lookups across loaded listed scenes (persistent one included) ----
    // Visits components of objects in scene order, roots in order, depth-first; the
    // visitor returns false to stop.
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
        return out;
    }

    // ---- timers ----
    // Calls back after `delay` seconds (game time, or real time when asked), then every
    // `repeat` seconds when > 0; dropped once `owner` no longer resolves.
    TimerHandle CallLater(ObjectHandle owner, double delay, std::function<void()> callback,
                          double repeat = 0.0, bool realTime = false);
    void CancelCallLater(TimerHandle handle);
    void CancelCallLaterOwnedBy(ObjectHandle owner);
    bool IsCallLaterPending(TimerHandle handle) const;

    // Behaviours currently enabled in an active object (update lists; diagnostics).
    std::size_t EnabledBehaviourCount() const;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;
    friend class CreationBatch;

    struct Bucket {
        int order = 0;
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
    };
    struct Timer {
        TimerHandle id = 0;
        ObjectHandle owner;
        double due = 0.0;
        double repeat = 0.0;
        bool realTime = false;
        bool cancelled = false;
        std::function<void()> callback;
    };

    // lifecycle (RuntimeLifecycle.cpp)
    SceneObject* NewObject(std::string name, Scene& scene, Transform* parent, TransformKind kind);
    Component* Attach(SceneObject& object, std::unique_ptr<Component> component);
    void RunCreation(std::vector<Ref<Component>>& components);
    void Reconcile(Component& component);
    void RefreshActivity(SceneObject& root);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ReapGraveyard();
    // Every pass that calls game code over objects it holds by pointer (activity refresh,
    // creation, destruction, dispatch, scene unloading) runs inside one: what its callbacks
    // destroy stays in memory until the outermost one ends, then is freed unless a frame runs.
    struct HoldFrees {
        explicit HoldFrees(Runtime& runtime) : m_runtime(runtime) { ++m_runtime.m_holdFrees; }
        ~HoldFrees() {
            if (--m_runtime.m_holdFrees == 0 && !m_runtime.IsInFrame()) m_runtime.ReapGraveyard();
        }
        HoldFrees(const HoldFrees&) = delete;
        HoldFrees& operator=(const HoldFrees&) = delete;
        Runtime& m_runtime;
    };
    void RemoveRoot(Transform& transform);
    void MoveToScene(SceneObject& root, Scene& scene);
    Scene& SceneForNewObject();
    // Every change of the active scene goes through here, so systems hear of each one.
    void SwitchActiveScene(Scene* scene);
    bool InBatch() const { return !m_batches.empty(); }
    void JoinBatch(Component& component);

    // update lists (RuntimeFrame.cpp)
    struct PassList {
        std::vector<Bucket> buckets;
        std::vector<Behaviour*> pending;
        bool dirty = false;
    };
    void List(Behaviour& b);
    void Unlist(Behaviour& b);
    void ListPass(Behaviour& b, unsigned pass);
    void UnlistPass(Behaviour& b, unsigned pass);
    void Compact();
    // Calls every behaviour listed for the pass in execution order.
    template <class F>
    void Dispatch(unsigned pass, const char* callback, F&& call);
    // Calls a hook of every system, each behind the game-code barrier.
    template <class F>
    void ForEachSystem(const char* hook, F&& call);
    // Counts a nesting level for the scope, so the count is right however the scope is left.
    struct ScopedDepth {
        explicit ScopedDepth(int& depth) : m_depth(depth) { ++m_depth; }
        ~ScopedDepth() { --m_depth; }
        ScopedDepth(const ScopedDepth&) = delete;
        ScopedDepth& operator=(const ScopedDepth&) = delete;
        int& m_depth;
    };
    // Destroys the scene's live roots now; false when it had none.
    bool DestroyRoots(Scene& scene);
    void RunStarts();
    void RunTimers();
    void RunQuitStep();
    void DeliverFocus();
    void RunFrameWith(double realDelta);

    Runtime* m_previous = nullptr;
    TimeKeeper* m_previousTime = nullptr;
    std::unique_ptr<Clock> m_clock;
    double m_lastClockTime = 0.0;
    TimeKeeper m_time;
    RoutineScheduler m_routines;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_objects;

    // One list per pass of Behaviour::Pass; pass 0 holds every enabled behaviour.
    PassList m_passes[5];
    int m_dispatching = 0;
    std::vector<Ref<Behaviour>> m_startQueue;
    std::vector<Ref<Behaviour>> m_startScratch;

    std::vector<ObjectHandle> m_pendingDestroy;
    // What destruction and unloading leave behind. Freed only at a quiet point: when no pass
    // over objects is running (HoldFrees) and no frame is, else at the frame's end.
    std::vector<SceneObject*> m_objectGraveyard;
    std::vector<Component*> m_componentGraveyard;
    std::vector<std::unique_ptr<Scene>> m_sceneGraveyard;
    int m_holdFrees = 0;

    std::vector<std::vector<Ref<Component>>*> m_batches;

    std::vector<Timer> m_timers;
    std::vector<std::size_t> m_dueTimers;
    TimerHandle m_nextTimer = 1;

    std::vector<std::unique_ptr<RuntimeSystem>> m_systems;

    FramePhase m_phase = FramePhase::Idle;
    bool m_started = false;
    bool m_quitRequested = false;
    bool m_quitting = false;
    bool m_focus = true;
    bool m_pendingFocus = true;
};

// Objects created inside the scope (scene load, instantiation) get their creation steps when
// it ends: OnCreate of every component in ascending execution order (ties in creation order),
// then OnEnable in the same order. Objects inactive by then wait for their activation. Objects
// activated inside it join it too, so nothing of the batch is created or enabled before it ends.
class CreationBatch {
public:
    CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
    ~CreationBatch() { Finish(); }
    // Ends the batch early; the destructor then does nothing.
    void Finish();

    // A batch that spans frames (a scene load) is current only while its owner works on it:
    // between, Suspend keeps the rest of the game's creations out of it, and Resume makes it
    // the current batch again (innermost). Both do nothing once the batch has finished.
    void Suspend();
    void Resume();
    bool IsOpen() const { return m_open; }

private:
    Runtime* m_runtime;
    std::vector<Ref<Component>> m_components;
    bool m_open = false;
};

// Free forms on the current runtime. Without one, an object that CanBeDestroyed is freed at once.
void Destroy(Object& object);
void DestroyImmediate(Object& object);

template <class T>
T* FindFirstOfType(bool includeInactive = false) {
    Runtime* r = Runtime::Current();
    return r ? r->FindFirstOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindAllOfType(bool includeInactive = false) {
    Runtime* r = Runtime::Current();
    return r ? r->FindAllOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
