// Analytics costs on the main thread: one event handed to the local sink (its JSON
// line and the queue; the file is written by the background writer), and a named
// level event through the framework's builder. A full queue makes the caller wait,
// so the rate measured over many events is the writer's throughput as well.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "framework/ads/Analytics.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/EventSink.h"

namespace {

std::string BenchFolder() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_analytics_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_EventLine(benchmark::State& state) {
    const auto event =
        BrisvaneSDK::MakeEvent(BrisvaneSDK::EventKind::Design, "Score:Level_0007:World_0002", {}, 120.0);
    for (auto _ : state) benchmark::DoNotOptimize(BrisvaneSDK::ToJsonLine(event, 1798111205042LL));
}
BENCHMARK(BM_EventLine);

void BM_SinkWrite(benchmark::State& state) {
    BrisvaneSDK::EventSink sink(BenchFolder());
    const std::string line =
        R"({"timestamp":"2026-12-24T11:20:05.042Z","kind":"design","name":"x","labels":[],"value":1})";
    for (auto _ : state) sink.Write(line);
    sink.Flush();
}
BENCHMARK(BM_SinkWrite);

void BM_LevelEventScore(benchmark::State& state) {
    engine::ScopedDataFolderOverride folder(BenchFolder());
    auto& level = BrisvaneTools::VuroManager::Analytics::GetLevel(7, "boss").SetWorld(2);
    for (auto _ : state) level.Score(120.0f);
    BrisvaneSDK::Analytics().Close();
}
BENCHMARK(BM_LevelEventScore);

}  // namespace

BENCHMARK_MAIN();
