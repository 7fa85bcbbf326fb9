// Event bus costs: raising an event with N handlers (the snapshot is a reference
// count, not a copy), and subscribing plus unsubscribing one handler on a list of N
// (each builds a new list).

#include <benchmark/benchmark.h>

#include "framework/core/eventbus/EventBus.h"

namespace {

using namespace BrisvaneTools::Core::DesignPatterns;

struct Tick : EventBus::EventBusAction<int> {};

struct Sink {
    long total = 0;
    void Add(int n) { total += n; }
};

void Invoke(benchmark::State& state) {
    Tick& tick = EventBus::Get<Tick>();
    tick.RemoveAllListener();
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (Sink& s : sinks) tick.AddListener(Delegate<int>::Bind(&s, &Sink::Add));
    for (auto _ : state) tick.Invoke(1);
    benchmark::DoNotOptimize(sinks.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    tick.RemoveAllListener();
}
BENCHMARK(Invoke)->Arg(1)->Arg(10)->Arg(100);

void SubscribeUnsubscribe(benchmark::State& state) {
    Tick& tick = EventBus::Get<Tick>();
    tick.RemoveAllListener();
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (Sink& s : sinks) tick.AddListener(Delegate<int>::Bind(&s, &Sink::Add));
    Sink extra;
    const auto handler = Delegate<int>::Bind(&extra, &Sink::Add);
    for (auto _ : state) {
        tick.AddListener(handler);
        tick.RemoveListener(handler);
    }
    tick.RemoveAllListener();
}
BENCHMARK(SubscribeUnsubscribe)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
