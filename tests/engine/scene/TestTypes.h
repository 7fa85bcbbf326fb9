/*
 * Supplies the components, the fixture and the recording used by the scene tests. Probes write
 * each callback to a shared journal as "tag.Callback", so a test can compare the exact order of
 * events across objects. A shared hook lets a test run its own code inside a probe's creation
 * step. The Describe functions tell the registry which members are saved, copied and callable by
 * name. The fixture registers them and resets the shared state around each test, as journal and
 * hook outlive a single test.
 */
#pragma once
// Components the scene tests load, copy and inspect.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace scenetest {

using namespace engine;

// Being a local static of an inline function, the list is one and the same for all test files that
// include this header.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Runs inside every probe's creation step, when set.
class Probe;
inline std::function<void(Probe&)>& CreateHook() {
    static std::function<void(Probe&)> hook;
    return hook;
}

enum class Mood { Calm = 0, Eager = 1, Grumpy = 2 };

struct Stats {
    int level = 1;
    float range = 2.5f;
    // Puts an object reference inside a plain struct, so remapping has to look into nested values
    // and lists of them.
    Ref<SceneObject> mark;
};

class Settings : public Asset {
public:
    int price = 10;
    std::vector<Mood> moods;
    Ref<Settings> other;
};

class Probe : public Behaviour {
public:
    std::string tag = "probe";
    float speed = 1.0f;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<Transform>> points;
    Stats stats;
    std::vector<Stats> history;
    Ref<Settings> settings;
    Color tint = Color::White();
    AnimationCurve curve;
    EventList<> onPoke;
    int pokes = 0;
    // Registered as not serialized, so it keeps 0 in copies and is refused when a scene file names
    // it.
    int runtimeOnly = 0;

    void Poke() {
        ++pokes;
        Journal().push_back(tag + ".Poke");
    }
    void OnCreate() override {
        Journal().push_back(tag + ".OnCreate");
        // The line is written before the hook runs, so it is recorded even if the hook destroys
        // the probe. Calling an empty std::function would throw, hence the test.
        if (CreateHook()) CreateHook()(*this);
    }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void OnStart() override { Journal().push_back(tag + ".OnStart"); }
};

class EarlyProbe : public Probe {
public:
    // Lower values run first, so these probes get their callbacks ahead of plain ones wherever
    // they stand in the file.
    int ExecutionOrder() const override { return -1000; }
};

class LateProbe : public Probe {
public:
    int ExecutionOrder() const override { return 90; }
};

inline void Describe(TypeBuilder<Stats>& t) {
    t.Name("Tests.Stats")
        .Field("level", &Stats::level)
        .Field("range", &Stats::range)
        .Field("mark", &Stats::mark);
}
inline void Describe(TypeBuilder<Settings>& t) {
    t.Name("Tests.Settings")
        .Base<Asset>()
        .Field("price", &Settings::price)
        .Field("moods", &Settings::moods)
        .Field("other", &Settings::other);
}
inline void Describe(TypeBuilder<Probe>& t) {
    t.Name("Tests.Probe")
        .Base<Behaviour>()
        .Field("tag", &Probe::tag)
        .Field("speed", &Probe::speed)
        .Field("mood", &Probe::mood)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Field("points", &Probe::points)
        .Field("stats", &Probe::stats)
        .Field("history", &Probe::history)
        .Field("settings", &Probe::settings)
        .Field("tint", &Probe::tint)
        .Field("curve", &Probe::curve)
        .Field("onPoke", &Probe::onPoke)
        .Field("runtimeOnly", &Probe::runtimeOnly, {.serialized = false})
        .Method("Poke", &Probe::Poke);
}
inline void Describe(TypeBuilder<EarlyProbe>& t) {
    // Names only the base: tag, buddy and the other fields come from the description of Probe.
    t.Name("Tests.EarlyProbe").Base<Probe>();
}
inline void Describe(TypeBuilder<LateProbe>& t) {
    t.Name("Tests.LateProbe").Base<Probe>();
}

// Called by the fixture's constructor, so it runs on the same global registry again for each test.
inline void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    RegisterAssetsTypes(r);
    RegisterSceneTypes(r);
    r.Enum<Mood>("Tests.Mood", {{"Calm", Mood::Calm}, {"Eager", Mood::Eager}, {"Grumpy", Mood::Grumpy}});
    r.Register<Stats>(Describe);
    r.Register<Settings>(Describe);
    r.Register<Probe>(Describe);
    r.Register<EarlyProbe>(Describe);
    r.Register<LateProbe>(Describe);
}

// A runtime with the test types, assets from tests/data/scene, a fresh journal.
struct SceneFixture {
    SceneFixture() {
        RegisterTestTypes();
        Assets::SetRoot(TEST_DATA_DIR "/scene");
        Assets::UnloadAll();
        Journal().clear();
        CreateHook() = nullptr;
    }
    ~SceneFixture() {
        // A hook may hold references to locals of the test body, which are gone by now, so it must
        // not be called during the clean-up.
        CreateHook() = nullptr;
        Templates::UnloadAll();
        Assets::UnloadAll();
    }
    // As a member it is built before the constructor's body registers the types, and destroyed
    // after the destructor's body has unloaded templates and assets.
    Runtime runtime;
};

}  // namespace scenetest
