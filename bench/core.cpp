// The cost of one runtime frame with 1,000 updating behaviours, against a plain loop
// calling the same virtual method on the same 1,000 behaviours (the runtime's own cost), and
// for reference on 1,000 small objects packed in one block (the memory layout's cost too).
// Prints the figures and the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

// Outside an anonymous namespace and not final, so the compiler cannot prove the only
// implementation and turn the plain loops' virtual calls into inlined code.
class BenchCounter : public engine::Behaviour {
public:
    void OnUpdate() override { benchmark::DoNotOptimize(++m_updates); }

private:
    long m_updates = 0;
};

struct BenchPlainBase {
    virtual ~BenchPlainBase() = default;
    virtual void OnUpdate() = 0;
};
struct BenchPlainCounter : BenchPlainBase {
    void OnUpdate() override { benchmark::DoNotOptimize(++m_updates); }
    long m_updates = 0;
};

namespace {

constexpr int kCount = 1000;
using Counter = BenchCounter;
using PlainBase = BenchPlainBase;
using PlainCounter = BenchPlainCounter;

void RuntimeFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < kCount; ++i) engine::SceneObject::Create("counter")->AddComponent<Counter>();
    runtime.Step(1.0 / 60.0);  // start steps out of the way
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RuntimeFrame);

void PlainLoopSameObjects(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<Counter*> counters;
    for (int i = 0; i < kCount; ++i)
        counters.push_back(engine::SceneObject::Create("counter")->AddComponent<Counter>());
    // Called through a member pointer the optimiser cannot see through, so each call is a real
    // virtual call, as in the runtime's dispatch (otherwise the compiler guesses the target and
    // inlines it behind a compare).
    void (Counter::*update)() = &Counter::OnUpdate;
    benchmark::DoNotOptimize(update);
    for (auto _ : state) {
        for (Counter* c : counters) (c->*update)();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainLoopSameObjects);

void PlainLoopPacked(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<PlainCounter>());
    void (PlainBase::*update)() = &PlainBase::OnUpdate;
    benchmark::DoNotOptimize(update);
    for (auto _ : state) {
        for (auto& o : objects) (o.get()->*update)();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(PlainLoopPacked);

// Context figures: routines that wait frames, and making and destroying objects.
class Waiter : public engine::Behaviour {
public:
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame();
    }
};

void RoutinesWaitingFrames(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < kCount; ++i) {
        auto* w = engine::SceneObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RoutinesWaitingFrames);

void CreateAndDestroyObjects(benchmark::State& state) {
    engine::Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("temp");
            o->AddComponent<Counter>();
            engine::Destroy(*o);
        }
        runtime.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CreateAndDestroyObjects);

// Keeps each run's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) nanoseconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.nanoseconds["RuntimeFrame"];
    const double same = reporter.nanoseconds["PlainLoopSameObjects"];
    const double packed = reporter.nanoseconds["PlainLoopPacked"];
    if (frame > 0.0 && same > 0.0 && packed > 0.0) {
        std::printf(
            "runtime frame %.0f ns; plain loop over the same behaviours %.0f ns (ratio %.2f, aim: at most "
            "2); "
            "over packed objects %.0f ns (ratio %.2f)\n",
            frame, same, frame / same, packed, frame / packed);
    }
    benchmark::Shutdown();
    return 0;
}
