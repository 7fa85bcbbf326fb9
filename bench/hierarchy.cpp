// Everyday hierarchy work on many siblings, one object at a time: destroying N root objects
// (one flush), re-parenting N roots under one parent, and subscribing N handlers to one
// event-bus event. Each should grow linearly with N.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "framework/core/eventbus/EventBus.h"

namespace {

using namespace BrisvaneTools::Core::DesignPatterns;

// Runs the same per-object work at 100, 1,000 and 10,000 siblings, so growth worse than linear
// shows as a falling item rate. The two hierarchy benchmarks make a Runtime first, then have
// MakeRoots build fresh objects in each round with the clock paused, because the timed work uses
// them up. SubscribeMany keeps its sinks and empties the event instead.
std::vector<engine::SceneObject*> MakeRoots(int n) {
    std::vector<engine::SceneObject*> roots;
    roots.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) roots.push_back(engine::SceneObject::Create("root"));
    return roots;
}

void DestroySiblings(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::SceneObject*> roots = MakeRoots(n);
        state.ResumeTiming();
        for (engine::SceneObject* o : roots) engine::Destroy(*o);
        // Destroy leaves the removal to this flush, so it belongs in the timed part; it also
        // clears the scene for the next round.
        runtime.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DestroySiblings)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ReparentSiblings(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::SceneObject*> roots = MakeRoots(n);
        engine::SceneObject* parent = engine::SceneObject::Create("parent");
        state.ResumeTiming();
        for (engine::SceneObject* o : roots) o->GetTransform()->SetParent(parent->GetTransform(), false);
        state.PauseTiming();
        // The children go with their parent, so this one call removes all N + 1 objects before the
        // next round.
        engine::DestroyImmediate(*parent);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ReparentSiblings)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Tick : EventBus::EventBusAction<int> {};

struct Sink {
    long total = 0;
    void Add(int n) { total += n; }
};

void SubscribeMany(benchmark::State& state) {
    Tick& tick = EventBus::Get<Tick>();
    const auto n = static_cast<std::size_t>(state.range(0));
    // Handlers hold the addresses of these sinks, so the vector is sized once and must not grow
    // while they are subscribed.
    std::vector<Sink> sinks(n);
    for (auto _ : state) {
        for (Sink& s : sinks) tick.AddListener(Delegate<int>::Bind(&s, &Sink::Add));
        state.PauseTiming();
        // Without this, the second round at N = 100 would start with 100 handlers, and handlers
        // would outlive the sinks they point to.
        tick.RemoveAllListener();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubscribeMany)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
