// Level sequences: a step order (one seeded draw and a shuffle) and the looked-up level of
// a fresh index in a looping sequence of steps (the memo only helps repeats).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/levels/LevelSequence.h"
#include "framework/levels/PrefabLevelData.h"

namespace {

using namespace BrisvaneTools::LevelManager;

struct Descriptors {
    std::vector<std::unique_ptr<PrefabLevelData>> owned;
    std::vector<engine::Ref<LevelData>> refs;
    explicit Descriptors(int n) {
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<PrefabLevelData>());
            owned.back()->SetName("L" + std::to_string(i));
            refs.emplace_back(*owned.back());
        }
    }
};

void BM_ShuffleOrdered(benchmark::State& state) {
    Descriptors levels(static_cast<int>(state.range(0)));
    int seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelSequenceByLoopAndStep::ShuffleOrdered(levels.refs, ++seed));
}
BENCHMARK(BM_ShuffleOrdered)->Arg(4)->Arg(16);

void BM_StepSequenceFreshIndex(benchmark::State& state) {
    Descriptors levels(12);
    LevelSequenceByLoopAndStep sequence;
    using Loop = LevelSequenceByLoopAndStep::Loop;
    using Step = LevelSequenceByLoopAndStep::Step;
    sequence.m_loops = {Loop{0, {Step{{levels.refs[0]}}}},
                        Loop{10,
                             {Step{{levels.refs.begin() + 1, levels.refs.begin() + 5}},
                              Step{{levels.refs.begin() + 5, levels.refs.end()}}}}};
    int index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sequence.GetLevel(++index));
}
BENCHMARK(BM_StepSequenceFreshIndex);

}  // namespace

BENCHMARK_MAIN();
