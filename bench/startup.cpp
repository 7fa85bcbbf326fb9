// Whole processes from a cold start of their binary, measured side by side in one run (each
// iteration runs the subject, then its reference, so machine noise falls on both alike):
//   BM_HeadlessFrameVsVersion  mergekickoff --headless --frames 1 against mergekickoff --version
//                              (the same binary loading its libraries and doing nothing); goal 1.5x
//   BM_WindowedFrameVsBareGl   mergekickoff --frames 1 in a window against a bare SDL2 window with
//                              a GL ES 3.0 context and one presented frame; goal 1.5x. Needs a
//                              display (Xvfb: DISPLAY=:N); skipped without one.
// Counters: subject_ms, reference_ms and ratio (subject / reference).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RunProcess.h"

namespace {

void SideBySide(benchmark::State& state, const std::vector<std::string>& subject,
                const std::vector<std::string>& reference) {
    double subjectMs = 0.0, referenceMs = 0.0;
    for (auto _ : state) {
        const double s = bench::RunQuietlyMs(subject), r = bench::RunQuietlyMs(reference);
        if (s < 0.0 || r < 0.0) {
            state.SkipWithError("a process failed");
            return;
        }
        subjectMs += s;
        referenceMs += r;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["subject_ms"] = subjectMs / n;
    state.counters["reference_ms"] = referenceMs / n;
    state.counters["ratio"] = subjectMs / referenceMs;
}

// The game saves as it starts: a folder of the benchmark's own keeps the player's save out of it.
std::string ScratchDataFolder() {
    char pattern[] = "/tmp/mergekickoff-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

void BM_HeadlessFrameVsVersion(benchmark::State& state) {
    SideBySide(state, {APP_EXECUTABLE, "--headless", "--frames", "1", "--data", ScratchDataFolder()},
               {APP_EXECUTABLE, "--version"});
}
BENCHMARK(BM_HeadlessFrameVsVersion)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_WindowedFrameVsBareGl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    SideBySide(state, {APP_EXECUTABLE, "--frames", "1", "--data", ScratchDataFolder()},
               {BARE_WINDOW_EXECUTABLE});
}
BENCHMARK(BM_WindowedFrameVsBareGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
