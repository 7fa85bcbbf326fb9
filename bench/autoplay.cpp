// The whole game played by its bot, headless, as one process per iteration:
//   BM_AutoplayTenLevels  mergekickoff --headless --autoplay 10 --seed 1 in a fresh data folder
// (start-up, ten level loads, the board phases and the matches). Counter: ms per run. The run's
// own summary line (frame-time median and 99th percentile during matches, matches per second)
// follows the same figures from one command.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool RunQuietly(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
        if (!RunQuietly({APP_EXECUTABLE, "--headless", "--autoplay", "10", "--seed", "1", "--data",
                         folder + "/run"})) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutoplayTenLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
