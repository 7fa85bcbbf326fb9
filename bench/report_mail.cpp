// The log report's composition runs on the main thread when the tester presses send: the
// fixed HTML head, every kept message escaped, the closing lines. The transfer itself runs
// on a worker and is not measured here.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "framework/debug/Email.h"
#include "framework/debug/HtmlText.h"

namespace {

using BrisvaneTools::Pyxal::Email;
using BrisvaneTools::Pyxal::Logs;

std::deque<Logs::Log> Kept(int count) {
    std::deque<Logs::Log> items;
    for (int i = 0; i < count; ++i) {
        Logs::Log log;
        log.date = {2024, 5, 31, 9, 5, i % 60};
        log.message = "Ally <Shooter> took the ball & passed to #" + std::to_string(i);
        log.trace = "MergerManager.Spawn (at game/board/MergerManager.cpp:120)\n";
        log.type = static_cast<engine::LogKind>(i % 5);
        items.push_back(std::move(log));
    }
    return items;
}

// A full viewer keeps 1000 messages (Settings.logLimit).
void BM_ReportBody(benchmark::State& state) {
    const std::deque<Logs::Log> items = Kept(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string body = Email::ReportBody("<br/>", items, {2024, 5, 31, 21, 4, 9});
        benchmark::DoNotOptimize(body);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportBody)->Arg(0)->Arg(100)->Arg(1000);

void BM_HtmlEscape(benchmark::State& state) {
    const std::string text(4096, 'a');
    std::string marked;
    for (int i = 0; i < 1024; ++i) marked += "<b>&x";
    for (auto _ : state) {
        benchmark::DoNotOptimize(BrisvaneTools::Pyxal::HtmlEscape(state.range(0) ? marked : text));
    }
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_HtmlEscape)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
