// Updating running tweens: the cost per tween of one manager update, for a
// thousand float tweens and a thousand transform moves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

void BM_UpdateFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The tweens below are not handed a manager, so this one has to exist before the first of them
    // is made.
    TweenManager manager;
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The setter keeps a raw pointer into the vector. That holds because the vector gets its
        // full size up front and is never resized.
        float* v = &values[static_cast<std::size_t>(i)];
        // At 0.016 s an update, one second passes in about 63 updates, so the tweens loop to stay
        // running for the whole measurement.
        Tweens::FromTo(0.0f, 1.0f, 1.0f, [v](float x) { *v = x; }).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is tweens per second, and inverting it gives seconds per tween: 1,000,000 tween
    // updates in 0.01 s show as 10n.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000);

void BM_UpdateTransformMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Runtime runtime;
    TweenManager* manager = TweenManager::Current();
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("Mover");
        Tweens::Move(*o->GetTransform(), {1.0f, 2.0f, 3.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        // Only the manager is updated, not the whole runtime, which keeps the other systems' frame
        // work out of the figure.
        manager->Update(0.016f, 0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateTransformMoves)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
