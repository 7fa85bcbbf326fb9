// The runtime's frame loop, update lists, timers, systems and scenes.
//   construction / shutdown
//   frame           RunFrameWith: the eight steps in order
//   update lists    buckets by execution order; stable while a pass runs
//   start, timers, quit, focus
//   scenes and lookups

#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/StartupRegistry.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Top of a chain of living runtimes: the constructor saves the previous value in m_previous and
// the destructor puts it back, so a nested runtime can take over for its lifetime.
Runtime* g_current = nullptr;
}

// ---- construction / shutdown ----

Runtime::Runtime() : Runtime(std::make_unique<ManualClock>()) {}

Runtime::Runtime(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)) {
    if (!m_clock) m_clock = std::make_unique<ManualClock>();
    // Baseline for RunFrame's delta: the first clocked frame measures the time since construction
    // instead of the clock's absolute value.
    m_lastClockTime = m_clock->Now();
    if (g_current)
        LogError("A second Runtime was made while one is alive; the newer one is current until it goes");
    m_previous = g_current;
    m_previousTime = Time::Current();
    g_current = this;
    Time::SetCurrent(&m_time);
    // Created while m_persistentScene is still null, which is what keeps CreateScene from making
    // this scene the active one. Swapping the two CreateScene calls would break that.
    m_persistentScene = &CreateScene("Persistent");
    m_persistentScene->m_persistent = true;
    m_activeScene = &CreateScene("Untitled");
}

Runtime::~Runtime() {
    // m_quitting is set once a quit step has completed, so a runtime that already quit doesn't
    // deliver OnApplicationQuit a second time here.
    if (!m_quitting) RunQuitStep();
    // Ordinary scenes first (unlisted ones too), the persistent scene last: managers kept
    // across scenes may be used by the others' OnDestroy. Objects that OnDestroy callbacks
    // create get a few rounds.
    FlushDestroyed();
    for (int round = 0; round < 8 && !m_objects.empty(); ++round) {
        for (int pass = 0; pass < 2; ++pass) {
            // Refs are gathered before anything is destroyed, because an OnDestroy may create or
            // unload scenes and so change m_scenes. A scene unloaded by an earlier callback no
            // longer resolves or has no live roots left, and is passed over.
            std::vector<Ref<Scene>> scenes;
            for (const auto& scene : m_scenes)
                if (scene->m_loaded && scene->m_persistent == (pass == 1))
                    scenes.push_back(Ref<Scene>(scene.get()));
            for (Ref<Scene>& scene : scenes)
                if (Scene* live = scene.Get()) DestroyRoots(*live);
        }
        // Carries out the Destroy requests that the callbacks of this round made, so the loop
        // condition sees what is really left.
        FlushDestroyed();
    }
    if (!m_objects.empty())
        LogWarning("{} scene objects were still being created at shutdown", m_objects.size());
    m_routines.StopAll();
    // All systems get OnShutdown before the first one is freed, so during the hook a system can
    // still reach the others through GetSystem.
    ForEachSystem("OnShutdown", [](RuntimeSystem& s) { s.OnShutdown(); });
    m_systems.clear();
    m_timers.clear();
    ReapGraveyard();
    m_objects.clear();
    m_scenes.clear();
    m_sceneGraveyard.clear();
    if (g_current == this) {
        g_current = m_previous;
        Time::SetCurrent(m_previousTime);
    }
}

// Works from a snapshot of Refs, since destroying a root edits m_roots and its callbacks may
// destroy other roots of the list. Roots created by those callbacks aren't in the snapshot;
// callers repeat the call, with a limit of 8 rounds, to catch them.
bool Runtime::DestroyRoots(Scene& scene) {
    std::vector<Ref<SceneObject>> roots;
    for (Transform* t : scene.m_roots)
        if (!t->GetSceneObject()->m_destroyed) roots.push_back(Ref<SceneObject>(t->GetSceneObject()));
    for (Ref<SceneObject>& r : roots)
        if (SceneObject* o = r.Get()) DestroyObjectNow(*o);
    return !roots.empty();
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::Start() {
    if (m_started) return;
    // Set before the registry runs, so a Start() made by start-up code returns at once instead of
    // running the registry again.
    m_started = true;
    StartupRegistry::RunAll(*this);
}

// ---- frame ----

void Runtime::Step(double dt) {
    if (auto* manual = dynamic_cast<ManualClock*>(m_clock.get())) {
        manual->Advance(dt);
        // Keeps the baseline level with the advanced clock; otherwise a later RunFrame would count
        // this step's time again.
        m_lastClockTime = manual->Now();
    }
    RunFrameWith(dt);
}

void Runtime::RunFrame() {
    const double now = m_clock->Now();
    const double dt = now - m_lastClockTime;
    m_lastClockTime = now;
    RunFrameWith(dt);
}

void Runtime::RunFrameWith(double realDelta) {
    if (IsInFrame()) {
        LogError("A frame was started from inside a frame; ignored");
        return;
    }
    // The phase is still Idle here, so a Quit() from start-up code runs the quit step immediately
    // and the next check leaves before any phase begins.
    if (!m_started) Start();
    if (m_quitting) return;
    // Whatever happens inside, the runtime is idle again when the frame is left, and what the
    // frame destroyed is freed.
    struct PhaseReset {
        Runtime& runtime;
        ~PhaseReset() {
            runtime.m_phase = FramePhase::Idle;
            // A frame can be run from a callback of a pass outside any frame, such as an
            // OnDestroy. That pass still holds pointers to its objects, so the graveyard is left
            // for its HoldFrees to empty.
            if (runtime.m_holdFrees == 0) runtime.ReapGraveyard();
        }
    } phaseReset{*this};

    // 1. platform events, focus
    m_phase = FramePhase::FrameBegin;
    m_time.BeginFrame(realDelta);
    // Lines logged by worker threads (the mail sender) reach listeners here, on the main thread.
    LogStream::DispatchPending();
    // Systems come before focus delivery, so a SetFocus made in OnFrameBegin reaches the
    // behaviours in this same frame.
    ForEachSystem("OnFrameBegin", [&](RuntimeSystem& s) { s.OnFrameBegin(); });
    DeliverFocus();

    // 2. start steps
    m_phase = FramePhase::Start;
    RunStarts();

    // 3. fixed steps
    m_phase = FramePhase::FixedStep;
    // Runs as many times as the time keeper grants, possibly not at all in a frame. Behaviours
    // enabled during a fixed step aren't started between steps: they wait for the RunStarts of
    // phase 5 and get no OnPhysicsStep before it.
    while (m_time.BeginFixedStep()) {
        Dispatch(Behaviour::kPhysicsPass, "OnPhysicsStep", [](Behaviour& b) { b.OnPhysicsStep(); });
        const float fixed = m_time.FixedDeltaTime();
        ForEachSystem("OnFixedStep", [&](RuntimeSystem& s) { s.OnFixedStep(fixed); });
        m_routines.ResumePhysicsStep();
        m_time.EndFixedStep();
    }

    // 4. pointer events
    m_phase = FramePhase::PointerEvents;
    ForEachSystem("OnPointerEvents", [&](RuntimeSystem& s) { s.OnPointerEvents(); });

    // 5. per-frame step; behaviours that became enabled in 3 and 4 start first
    m_phase = FramePhase::Update;
    RunStarts();
    Dispatch(Behaviour::kUpdatePass, "OnUpdate", [](Behaviour& b) { b.OnUpdate(); });
    m_routines.ResumeFrame(m_time.GameTime(), m_time.RealTime());
    // Comes after OnUpdate and the routines, so a timer they request with zero delay can already
    // be due in this frame.
    RunTimers();
    ForEachSystem("OnAfterUpdate", [&](RuntimeSystem& s) { s.OnAfterUpdate(); });

    // 6. late step
    m_phase = FramePhase::LateUpdate;
    Dispatch(Behaviour::kLatePass, "OnLateUpdate", [](Behaviour& b) { b.OnLateUpdate(); });
    ForEachSystem("OnAfterLateUpdate", [&](RuntimeSystem& s) { s.OnAfterLateUpdate(); });

    // 7. render
    m_phase = FramePhase::Render;
    Dispatch(Behaviour::kPreRenderPass, "OnPreRender", [](Behaviour& b) { b.OnPreRender(); });
    ForEachSystem("OnRender", [&](RuntimeSystem& s) { s.OnRender(); });

    // 8. end of frame
    m_phase = FramePhase::EndOfFrame;
    m_routines.ResumeEndOfFrame();
    ForEachSystem("OnEndOfFrame", [&](RuntimeSystem& s) { s.OnEndOfFrame(); });
    // Runs while the phase is still EndOfFrame: a Quit() from an OnDestroy is only noted and gets
    // picked up below. Compact follows so that holes and pending entries don't pile up in lists
    // that are rarely dispatched.
    FlushDestroyed();
    Compact();

    m_phase = FramePhase::Idle;
    // A quit requested in OnUpdate still lets the late step, render and end of frame run first.
    // Once the quit step sets m_quitting, further frames return early.
    if (m_quitRequested && !m_quitting) RunQuitStep();
}

// ---- update lists ----

void Runtime::List(Behaviour& b) {
    // ListPass and UnlistPass choose the bucket by this copy, not by m_order, so both must see the
    // value the entry was filed under.
    b.m_listOrder = b.m_order;
    ListPass(b, Behaviour::kAllPass);
    // The per-frame passes hold started behaviours only, so a pass needs no start check.
    if (!b.m_started) return;
    // Called twice in a behaviour's life: before its start it enters pass 0 alone, and RunStarts
    // calls again to add the others. A set bit in m_notOverridden keeps the behaviour out of that
    // pass, which saves a call per frame.
    for (unsigned pass = 1; pass < Behaviour::kPassCount; ++pass)
        if (!(b.m_notOverridden & (1u << pass))) ListPass(b, pass);
}

void Runtime::Unlist(Behaviour& b) {
    for (unsigned pass = 0; pass < Behaviour::kPassCount; ++pass) UnlistPass(b, pass);
}

void Runtime::ListPass(Behaviour& b, unsigned pass) {
    std::uint32_t& index = b.m_listIndex[pass];
    if (index != Behaviour::kNotListed) return;
    PassList& list = m_passes[pass];
    // The counter covers all passes, so a running OnUpdate pass also defers additions to the late
    // list. The pending mark stops a second call from queuing the behaviour twice and tells
    // UnlistPass where to look. Compact files the entry later.
    if (m_dispatching > 0) {
        index = Behaviour::kPendingListing;
        list.pending.push_back(&b);
        return;
    }
    // Buckets stay sorted by order with one bucket per value. With buckets -10, 0 and 50, order 5
    // finds the position of 50 and a new bucket goes in before it, giving -10, 0, 5, 50. Within a
    // bucket, behaviours keep the order in which they were listed.
    auto it = std::lower_bound(list.buckets.begin(), list.buckets.end(), b.m_listOrder,
                               [](const Bucket& bucket, int order) { return bucket.order < order; });
    if (it == list.buckets.end() || it->order != b.m_listOrder) {
        it = list.buckets.insert(it, Bucket{});
        it->order = b.m_listOrder;
    }
    index = static_cast<std::uint32_t>(it->items.size());
    it->items.push_back(&b);
}

void Runtime::UnlistPass(Behaviour& b, unsigned pass) {
    std::uint32_t& index = b.m_listIndex[pass];
    if (index == Behaviour::kNotListed) return;
    PassList& list = m_passes[pass];
    if (index == Behaviour::kPendingListing) {
        list.pending.erase(std::remove(list.pending.begin(), list.pending.end(), &b), list.pending.end());
    } else {
        for (Bucket& bucket : list.buckets) {
            if (bucket.order != b.m_listOrder) continue;
            // The slot is nulled rather than erased: a running pass may be walking this array, and
            // the m_listIndex of later entries must stay correct until Compact renumbers them.
            bucket.items[index] = nullptr;
            ++bucket.holes;
            list.dirty = true;
            break;
        }
    }
    index = Behaviour::kNotListed;
}

// Closes the holes first, then files the pending entries behind the survivors. It does nothing
// while any pass runs, because moving items would invalidate the pointers and counts Dispatch
// holds; a nested Dispatch therefore works on the lists as they are.
void Runtime::Compact() {
    if (m_dispatching > 0) return;
    for (unsigned pass = 0; pass < Behaviour::kPassCount; ++pass) {
        PassList& list = m_passes[pass];
        if (list.dirty) {
            list.dirty = false;
            for (Bucket& bucket : list.buckets) {
                if (bucket.holes == 0) continue;
                std::size_t out = 0;
                // Shifts in place, which works because out never overtakes the read position.
                // Items A, null, C become A at 0 and C at 1, the size drops to 2, and C's stored
                // index changes from 2 to 1.
                for (Behaviour* b : bucket.items) {
                    if (!b) continue;
                    b->m_listIndex[pass] = static_cast<std::uint32_t>(out);
                    bucket.items[out++] = b;
                }
                bucket.items.resize(out);
                bucket.holes = 0;
            }
        }
        if (!list.pending.empty()) {
            std::vector<Behaviour*> pending;
            pending.swap(list.pending);
            for (Behaviour* b : pending) {
                // The pending mark has to go first, or ListPass would take the behaviour for
                // already listed and return without filing it.
                b->m_listIndex[pass] = Behaviour::kNotListed;
                ListPass(*b, pass);
            }
        }
    }
}

// Behaviours listed during the pass are held as pending and not called in it. Those unlisted
// before their turn are skipped, because the slot is read at the moment of the visit and is null
// by then.
template <class F>
void Runtime::Dispatch(unsigned pass, const char* callback, F&& call) {
    Compact();
    HoldFrees hold(*this);
    // Declared after the HoldFrees, so it ends first: the depth is back down before the outermost
    // hold may free objects.
    ScopedDepth dispatching(m_dispatching);
    // Lists only grow outside a pass, and removal leaves a hole: indices and data stay valid.
    std::vector<Bucket>& buckets = m_passes[pass].buckets;
    const std::size_t bucketCount = buckets.size();
    for (std::size_t bi = 0; bi < bucketCount; ++bi) {
        Behaviour* const* items = buckets[bi].items.data();
        const std::size_t n = buckets[bi].items.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = items[i];
            if (b) CallGameCode(typeid(*b), callback, [&] { call(*b); });
        }
    }
}

template <class F>
void Runtime::ForEachSystem(const char* hook, F&& call) {
    // By index: a hook may add systems.
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        // Refers to the system itself, not to its slot in the vector, so it stays valid when the
        // hook's AddSystem makes m_systems grow. The size is read again on each turn, so a system
        // added by a hook gets that hook in the same round.
        RuntimeSystem& system = *m_systems[i];
        CallGameCode(typeid(system), hook, [&] { call(system); });
    }
}

// Pass 0 holds started and unstarted behaviours alike. With 5 slots, 2 of them holes, and 1
// pending entry the result is 4.
std::size_t Runtime::EnabledBehaviourCount() const {
    const PassList& all = m_passes[Behaviour::kAllPass];
    std::size_t n = all.pending.size();
    for (const Bucket& bucket : all.buckets) n += bucket.items.size() - bucket.holes;
    return n;
}

// ---- start, timers, quit, focus ----

void Runtime::RunStarts() {
    // Starts requested by OnStart wait for the next start pass (before the per-frame step).
    m_startScratch.clear();
    // Leaves the queue empty for requests made during this pass and reuses the scratch vector's
    // memory from one frame to the next.
    m_startScratch.swap(m_startQueue);
    // In execution order, like every other step; ties keep enabling order.
    if (m_startScratch.size() > 1) {
        std::stable_sort(m_startScratch.begin(), m_startScratch.end(),
                         [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                             // A Ref that no longer resolves sorts as order 0; its place doesn't
                             // matter, since the loop below skips it.
                             const Behaviour* ba = a.Get();
                             const Behaviour* bb = b.Get();
                             return (ba ? ba->m_order : 0) < (bb ? bb->m_order : 0);
                         });
    }
    for (std::size_t i = 0; i < m_startScratch.size(); ++i) {
        Behaviour* b = m_startScratch[i].Get();
        if (!b) continue;
        // Cleared even when the start is skipped, so that a later enabling can queue the behaviour
        // again.
        b->m_startQueued = false;
        // A behaviour disabled before its start is queued again by its next enabling.
        if (b->m_started || !b->m_enableDelivered) continue;
        // Must precede List, which adds unstarted behaviours to pass 0 alone. Listing before
        // OnStart also means that a behaviour disabling itself there is taken out of the lists in
        // the usual way.
        b->m_started = true;
        List(*b);
        CallGameCode(typeid(*b), "OnStart", [b] { b->OnStart(); });
    }
    m_startScratch.clear();
}

TimerHandle Runtime::CallLater(ObjectHandle owner, double delay, std::function<void()> callback,
                               double repeat, bool realTime) {
    // Handles count up from 1, so 0 can stand for "no timer".
    if (!callback) return 0;
    Timer t;
    t.id = m_nextTimer++;
    t.owner = owner;
    t.realTime = realTime;
    // The due time is absolute on the chosen clock, and a negative delay counts as zero: at game
    // time 10, a delay of -2 gives due 10.
    t.due = (realTime ? m_time.RealTime() : m_time.GameTime()) + std::max(0.0, delay);
    t.repeat = repeat;
    t.callback = std::move(callback);
    m_timers.push_back(std::move(t));
    return m_timers.back().id;
}

void Runtime::CancelCallLater(TimerHandle handle) {
    // Only marks the timer. RunTimers holds indices into m_timers while callbacks run, and erasing
    // here would shift them; it removes marked timers at the end of its pass.
    for (Timer& t : m_timers)
        if (t.id == handle) t.cancelled = true;
}

void Runtime::CancelCallLaterOwnedBy(ObjectHandle owner) {
    for (Timer& t : m_timers)
        if (t.owner == owner) t.cancelled = true;
}

bool Runtime::IsCallLaterPending(TimerHandle handle) const {
    // A one-shot timer is marked cancelled before its callback runs, so it reports false from
    // inside that callback, while a repeating one still reports true.
    for (const Timer& t : m_timers)
        if (t.id == handle) return !t.cancelled && Object::Resolve(t.owner);
    return false;
}

void Runtime::RunTimers() {
    if (m_timers.empty()) return;
    // Due timers run in order of their due time (ties: in order of request). Timers added by
    // callbacks wait for the next pass, so a zero delay never runs inside its caller's pass.
    m_dueTimers.clear();
    // Collects indices rather than pointers: callbacks may append timers and move the storage, but
    // nothing is erased until the pass ends, so the indices stay correct.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        if (t.cancelled) continue;
        if (!Object::Resolve(t.owner)) {
            t.cancelled = true;
            continue;
        }
        if ((t.realTime ? m_time.RealTime() : m_time.GameTime()) >= t.due) m_dueTimers.push_back(i);
    }
    std::sort(m_dueTimers.begin(), m_dueTimers.end(), [this](std::size_t a, std::size_t b) {
        const Timer& ta = m_timers[a];
        const Timer& tb = m_timers[b];
        return ta.due != tb.due ? ta.due < tb.due : ta.id < tb.id;
    });
    for (std::size_t i : m_dueTimers) {
        // Checked again because a callback earlier in this pass may have cancelled this timer or
        // destroyed its owner.
        if (m_timers[i].cancelled || !Object::Resolve(m_timers[i].owner)) continue;
        const double now = m_timers[i].realTime ? m_time.RealTime() : m_time.GameTime();
        // The callback may add timers (the vector may move): run it from a local.
        std::function<void()> callback = std::move(m_timers[i].callback);
        const bool repeats = m_timers[i].repeat > 0.0;
        if (!repeats) m_timers[i].cancelled = true;
        Object* owner = Object::Resolve(m_timers[i].owner);
        CallGameCode(typeid(*owner), "CallLater callback", callback);
        // The callback is put back only if the timer wasn't cancelled while it ran.
        if (repeats && !m_timers[i].cancelled) {
            // Counting from the due time keeps the rhythm: repeat 0.5, due 10.0, run at 10.2 gives
            // 10.5. After a long frame missed calls are dropped, not caught up: run at 11.3, the
            // 10.5 has passed, so the next due time is 11.8.
            m_timers[i].due += m_timers[i].repeat;
            if (m_timers[i].due <= now) m_timers[i].due = now + m_timers[i].repeat;
            m_timers[i].callback = std::move(callback);
        }
    }
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.cancelled; }),
        m_timers.end());
}

void Runtime::Quit() {
    if (m_quitting) return;
    if (IsInFrame()) {
        m_quitRequested = true;
        return;
    }
    RunQuitStep();
}

void Runtime::RunQuitStep() {
    // Also set for a quit outside a frame, so IsQuitRequested() is true during the callbacks.
    // IsQuitting() stays false until they have all run.
    m_quitRequested = true;
    Dispatch(Behaviour::kAllPass, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
    ForEachSystem("OnApplicationQuit", [&](RuntimeSystem& s) { s.OnApplicationQuit(); });
    m_quitting = true;
}

void Runtime::DeliverFocus() {
    // Compares with the last delivered state, so focus lost and regained between two frames
    // produces no callback.
    if (m_pendingFocus == m_focus) return;
    m_focus = m_pendingFocus;
    const bool focused = m_focus;
    Dispatch(Behaviour::kAllPass, "OnApplicationFocus",
             [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    ForEachSystem("OnApplicationFocus", [&](RuntimeSystem& s) { s.OnApplicationFocus(focused); });
}

// ---- scenes and lookups ----

Scene& Runtime::CreateScene(std::string name, int buildIndex, SceneListing listing) {
    // Scenes are held by pointer, so the returned reference survives later growth of m_scenes.
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& scene = *m_scenes.back();
    scene.m_listed = listing == SceneListing::Listed;
    // A listed scene becomes active only when there is no active one, as after the last ordinary
    // scene was unloaded.
    if (!m_activeScene && m_persistentScene && scene.m_listed) SwitchActiveScene(&scene);
    return scene;
}

void Runtime::ListScene(Scene& scene) {
    if (scene.m_listed || !scene.m_loaded) return;
    scene.m_listed = true;
    if (!m_activeScene) SwitchActiveScene(&scene);
}

bool Runtime::UnloadScene(Scene& scene) {
    if (scene.m_persistent) {
        LogError("The persistent scene is never unloaded");
        return false;
    }
    auto owned = [&] {
        return std::find_if(m_scenes.begin(), m_scenes.end(),
                            [&](const auto& s) { return s.get() == &scene; });
    };
    // Looks the scene up by address, so one that this runtime doesn't own is refused.
    if (owned() == m_scenes.end() || !scene.m_loaded) return false;
    // Cleared before any callback runs: a nested UnloadScene of the same scene returns false, and
    // lookups and SetActiveScene no longer accept it.
    scene.m_loaded = false;
    // Another scene becomes active first, so objects created by the dying scene's callbacks
    // land there; listeners hear of it once the scene is gone.
    const bool wasActive = m_activeScene == &scene;
    if (wasActive) {
        // Stays null when no other loaded, listed, ordinary scene exists; the next listed scene
        // created then becomes active.
        m_activeScene = nullptr;
        for (auto& s : m_scenes)
            if (s.get() != &scene && !s->m_persistent && s->m_loaded && s->m_listed) {
                m_activeScene = s.get();
                break;
            }
    }
    // The caller may be a callback of one of the dying objects, or of an object being
    // destroyed elsewhere (a manager unloading its level in its OnDestroy): the memory of the
    // scene and its objects stays until the outermost pass is done.
    HoldFrees hold(*this);
    // Repeats because an OnDestroy may add new roots to the dying scene; the limit stops callbacks
    // that keep creating objects from looping forever.
    for (int round = 0; round < 8; ++round)
        if (!DestroyRoots(scene)) break;
    ForEachSystem("OnSceneUnloaded", [&](RuntimeSystem& s) { s.OnSceneUnloaded(scene); });
    if (wasActive && m_activeScene != &scene) {
        Scene* next = m_activeScene;
        ForEachSystem("OnActiveSceneChanged",
                      [&](RuntimeSystem& s) { s.OnActiveSceneChanged(&scene, next); });
    }
    // Searched afresh, because the callbacks above may have added or removed scenes and
    // invalidated earlier iterators.
    auto it = owned();
    // Parked instead of freed, so references to the scene held by callers further up the stack
    // outlive this call.
    m_sceneGraveyard.push_back(std::move(*it));
    m_scenes.erase(it);
    return true;
}

void Runtime::SetActiveScene(Scene& scene) {
    if (scene.m_persistent || !scene.m_loaded || !scene.m_listed) {
        LogError("SetActiveScene refused for \"{}\": not an ordinary loaded and listed scene",
                 scene.GetName());
        return;
    }
    SwitchActiveScene(&scene);
}

void Runtime::SwitchActiveScene(Scene* scene) {
    if (m_activeScene == scene) return;
    Scene* previous = m_activeScene;
    // Assigned before the hooks run, so a system asking GetActiveScene() inside one gets the new
    // scene.
    m_activeScene = scene;
    // The constructor's first scenes come before any system could listen.
    if (!m_persistentScene) return;
    ForEachSystem("OnActiveSceneChanged", [&](RuntimeSystem& s) { s.OnActiveSceneChanged(previous, scene); });
}

std::vector<Scene*> Runtime::GetLoadedScenes(bool includePersistent) const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes)
        if (s->m_loaded && s->m_listed && !s->m_persistent) out.push_back(s.get());
    // Left out of the loop and appended here, because it is the first entry of m_scenes but
    // callers expect it last.
    if (includePersistent) out.push_back(m_persistentScene);
    return out;
}

bool Runtime::MoveObjectToScene(SceneObject& root, Scene& scene) {
    if (root.m_destroyed || !scene.m_loaded) return false;
    if (root.GetParentObject()) {
        LogError("MoveObjectToScene refused for \"{}\": only root objects move between scenes",
                 root.GetName());
        return false;
    }
    // Already in the target scene: reported as success, and its position among the roots doesn't
    // change.
    if (root.m_scene == &scene) return true;
    RemoveRoot(*root.m_transform);
    MoveToScene(root, scene);
    scene.m_roots.PushBack(root.m_transform);
    return true;
}

// When several scenes share a name, the one created first is returned.
Scene* Runtime::FindScene(const std::string& name) const {
    for (const auto& s : m_scenes)
        if (s->m_loaded && s->m_listed && !s->m_persistent && s->GetName() == name) return s.get();
    return nullptr;
}

Scene* Runtime::FindSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : m_scenes)
        if (s->m_loaded && s->m_listed && !s->m_persistent && s->GetBuildIndex() == buildIndex)
            return s.get();
    return nullptr;
}

// Walks the live root and component lists, so the visitor must not add or remove objects or
// components. Collect first and change afterwards, as a caller of FindAllOfType can.
void Runtime::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    for (Scene* scene : GetLoadedScenes(true)) {
        for (Transform* root : scene->m_roots) {
            bool keepGoing = true;
            root->GetSceneObject()->VisitSubtree(includeInactive, [&](const SceneObject& o) {
                for (const auto& c : o.m_components) {
                    if (!visit(*c)) {
                        // Returning false ends just the walk of this root's subtree; the flag
                        // carries the stop out to the loops over roots and scenes.
                        keepGoing = false;
                        return false;
                    }
                }
                return true;
            });
            if (!keepGoing) return;
        }
    }
}

void Destroy(Object& object) {
    if (Runtime* r = Runtime::Current()) r->Destroy(object);
    // Without a runtime there is no frame to wait for.
    else if (object.CanBeDestroyed())
        object.Dispose();
}

void DestroyImmediate(Object& object) {
    if (Runtime* r = Runtime::Current())
        r->DestroyImmediate(object);
    else
        Destroy(object);
}

}  // namespace engine
