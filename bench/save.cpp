// Save record costs: one whole save (atomic replace with sync), one load, the
// JSON text alone; and the number formatting of the coin counters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "framework/core/extensions/StringX.h"
#include "framework/save/RecordJson.h"
#include "framework/save/ScriptableSaveData.h"

using BrisvaneTools::Core::Save::ScriptableSaveData;

namespace {

std::string BenchFolder() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_save_data";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void FillRecord(ScriptableSaveData& data) {
    data.CurrentLevel = 42;
    data.Currency = 123456;
    data.MergerSaveData = "Passer:4,Shooter:8,Sprinter:2,Passer:1,Shooter:16,Sprinter:32,Passer:2,Shooter:1";
    data.mergerTutoIndex = 3;
}

void BM_SaveRecord(benchmark::State& state) {
    // The override is scoped, so it must stay alive through the loop: every Save below then lands
    // in the bench folder and not in the real data folder. It is declared before the record and so
    // ends after it.
    engine::ScopedDataFolderOverride folder(BenchFolder());
    ScriptableSaveData data;
    FillRecord(data);
    for (auto _ : state) {
        // The coin count moves on each pass, so the record being saved always differs from the one
        // saved before.
        ++data.Currency;
        data.Save();
    }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    engine::ScopedDataFolderOverride folder(BenchFolder());
    ScriptableSaveData data;
    FillRecord(data);
    // One save up front gives Load a file to read, so this benchmark does not depend on
    // BM_SaveRecord having run first.
    data.Save();
    for (auto _ : state) benchmark::DoNotOptimize(data.Load());
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_RecordToJsonText(benchmark::State& state) {
    ScriptableSaveData data;
    FillRecord(data);
    for (auto _ : state) benchmark::DoNotOptimize(BrisvaneTools::Core::Save::RecordJson::ToJsonText(data));
}
BENCHMARK(BM_RecordToJsonText);

void BM_ToStringFormated(benchmark::State& state) {
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BrisvaneTools::Core::Extensions::StringX::ToStringFormated(value));
        // Steps through 1, 20, 153, 1084, 7601 and so on, so the formatter meets numbers of many
        // lengths and not one repeated value.
        value = value * 7 + 13;
        if (value < 0) value = 1;
    }
}
BENCHMARK(BM_ToStringFormated);

}  // namespace

BENCHMARK_MAIN();
