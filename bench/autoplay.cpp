// The whole game played by its bot, headless, as one process per iteration:
//   BM_AutoplayTenLevels  mergekickoff --headless --autoplay 10 --seed 1 in a fresh data folder
// (start-up, ten level loads, the board phases and the matches). Counter: ms per run. The run's
// own summary line (frame-time median and 99th percentile during matches, matches per second)
// follows the same figures from one command.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/RunProcess.h"

namespace {

void BM_AutoplayTenLevels(benchmark::State& state) {
    char pattern[] = "/tmp/mergekickoff-autoplay-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string folder = made;
    for (auto _ : state) {
        std::filesystem::remove_all(folder + "/run");
        if (bench::RunQuietlyMs({APP_EXECUTABLE, "--headless", "--autoplay", "10", "--seed", "1", "--data",
                                 folder + "/run"}) < 0.0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutoplayTenLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
