// Behaviours that create, activate, deactivate and destroy each other from inside every kind of
// callback, driven by a seeded generator. Under the sanitizers this catches use-after-free and
// iterator invalidation; the per-behaviour checks catch callbacks out of order.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

using namespace engine;

namespace {

// What one behaviour has been through, kept in the World rather than in the behaviour so that it
// can be checked after the behaviour is gone.
struct History {
    bool created = false, enabled = false, started = false, destroyed = false;
    int starts = 0;
    std::vector<std::string> faults;
};

// State shared by all behaviours of a run. Every choice draws from the one generator, so a seed
// gives the same draws again. The object list only grows, and references to destroyed objects stay
// in it.
struct World {
    explicit World(unsigned seed) : random(seed) {}
    std::mt19937 random;
    std::vector<Ref<SceneObject>> objects;
    std::unordered_map<std::uint64_t, History> histories;
    int created = 0;

    SceneObject* Pick() {
        if (objects.empty()) return nullptr;
        // May be null for an object already destroyed, so callers test the result even when the
        // list is not empty.
        return objects[random() % objects.size()].Get();
    }
};

class Chaotic : public Behaviour {
public:
    explicit Chaotic(World& world) : m_world(world), m_key(GetHandle().Key()) {}
    // Spreads behaviours over the orders -1, 0 and 1 by their key; a key of 7 gives 7 % 3 - 1 = 0.
    int ExecutionOrder() const override { return static_cast<int>(m_key % 3) - 1; }

    void OnCreate() override {
        auto& h = H();
        if (h.created) Fault("second OnCreate");
        // The history is updated before Act here and in the other callbacks, because Act may
        // disable or destroy this very object and set off callbacks that check the same record.
        h.created = true;
        Act();
    }
    void OnEnable() override {
        auto& h = H();
        if (!h.created || h.enabled || h.destroyed) Fault("OnEnable out of order");
        h.enabled = true;
        Act();
    }
    void OnStart() override {
        auto& h = H();
        if (!h.enabled || ++h.starts > 1) Fault("OnStart while disabled or twice");
        h.started = true;
        if (m_world.random() % 2) StartRoutine(Wander());
        Act();
    }
    void OnUpdate() override {
        if (!H().started || !H().enabled) Fault("OnUpdate before OnStart or while disabled");
        Act();
    }
    void OnLateUpdate() override { Act(); }
    void OnDisable() override {
        auto& h = H();
        if (!h.enabled) Fault("OnDisable without OnEnable");
        h.enabled = false;
        Act();
    }
    void OnDestroy() override {
        auto& h = H();
        // Being still enabled counts as a fault, so OnDisable must have come before OnDestroy.
        if (!h.created || h.destroyed || h.enabled) Fault("OnDestroy out of order");
        h.destroyed = true;
        Act();
    }

private:
    // The first use of a key adds a blank history, so the size of the map counts the behaviours
    // that received a callback.
    History& H() { return m_world.histories[m_key]; }
    void Fault(const char* what) { H().faults.push_back(what); }

    // Never returns by itself. It acts once each time it resumes for a new frame, and about one
    // time in four it also waits for the end of that frame.
    Routine Wander() {
        for (;;) {
            co_await NextFrame();
            Act();
            if (m_world.random() % 4 == 0) co_await EndOfFrame();
        }
    }

    void Act() {
        std::mt19937& r = m_world.random;
        // One roll picks the action: 8 in 100 spawn, 6 toggle an object, 4 destroy, 2 destroy at
        // once, 4 reparent and 3 toggle a behaviour; from 27 up nothing happens. A roll of 15
        // destroys. Once 400 objects have been spawned, rolls below 8 fall through to the toggle
        // branch. The starting objects are not in that count.
        const unsigned roll = r() % 100;
        if (roll < 8 && m_world.created < 400) {
            SceneObject* parent = r() % 2 ? m_world.Pick() : nullptr;
            SceneObject* o = SceneObject::Create("spawn", parent ? parent->GetTransform() : nullptr);
            if (r() % 3 == 0) o->SetActive(false);
            o->AddComponent<Chaotic>(m_world);
            if (r() % 2) o->AddComponent<Chaotic>(m_world);
            m_world.objects.push_back(o);
            ++m_world.created;
        } else if (roll < 14) {
            if (SceneObject* o = m_world.Pick()) o->SetActive(!o->IsActiveSelf());
        } else if (roll < 18) {
            if (SceneObject* o = m_world.Pick()) Destroy(*o);
        } else if (roll < 20) {
            // DestroyImmediate of anything but this behaviour's own object (tools' rule).
            SceneObject* o = m_world.Pick();
            // Ancestors are ruled out too, since destroying one would take along the object whose
            // callback is running.
            if (o && !GetTransform()->IsChildOf(*o->GetTransform())) DestroyImmediate(*o);
        } else if (roll < 24) {
            SceneObject* o = m_world.Pick();
            SceneObject* p = m_world.Pick();
            if (o && p && o != GetSceneObject())
                o->GetTransform()->SetParent(r() % 4 ? p->GetTransform() : nullptr);
        } else if (roll < 27) {
            if (SceneObject* o = m_world.Pick())
                if (auto* c = o->GetComponent<Chaotic>(); c && c != this) c->SetEnabled(!c->IsEnabled());
        }
    }

    World& m_world;
    std::uint64_t m_key;
};

void RunChaos(unsigned seed) {
    // The world outlives the runtime, because objects destroyed at the end of the inner block
    // still write to their histories. The checks come after that block, when every created
    // behaviour must have been destroyed.
    World world(seed);
    LogCapture quiet;  // refused reparenting into a descendant is logged, and expected here
    {
        Runtime runtime;
        for (int i = 0; i < 20; ++i) {
            CreationBatch batch;
            SceneObject* o = SceneObject::Create("seed");
            o->AddComponent<Chaotic>(world);
            world.objects.push_back(o);
        }
        for (int frame = 0; frame < 300; ++frame) runtime.Step(1.0 / 60.0);
    }
    for (const auto& [key, h] : world.histories) {
        for (const auto& f : h.faults) ADD_FAILURE() << key << ": " << f;
        // A behaviour that never got OnCreate owes no OnDestroy.
        if (h.created && !h.destroyed) ADD_FAILURE() << key << ": created but never destroyed";
    }
    // Far above the 20 starting behaviours, so a run in which hardly anything spawned cannot pass.
    EXPECT_GT(world.histories.size(), 100u) << "the run should have exercised many behaviours";
}

TEST(Chaos, CallbacksThatChangeEverythingKeepTheOrderRules) {
    for (unsigned seed : {12345u, 7u, 2026u}) {
        // Names the seed in a failure, so that run can be repeated.
        SCOPED_TRACE(seed);
        RunChaos(seed);
    }
}

}  // namespace
