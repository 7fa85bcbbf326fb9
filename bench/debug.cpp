// Debug console costs: one engine log message reaching a full log viewer (tab closed:
// kept only; tab open: the oldest line reused for it), a registry scan of N demo
// components, opening the console window over N demo components (scan and every group
// panel and widget copied from the templates), and one frame of the open window with a
// group unfolded.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "game/startup/GameStartup.h"
#include "engine/ui/RectLayout.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/Dummy.h"
#include "framework/debug/Logs.h"
#include "framework/debug/Pyxal.h"

namespace {

using namespace BrisvaneTools::Pyxal;

// Times the parts of the debug console one by one, each benchmark with its own Runtime. The viewer
// benchmark builds a Logs component by hand, while the two window benchmarks get theirs from
// MakeConsole, which returns null when no console could be made, and they then skip. Pyxal is
// reached through static calls and outlives a single Runtime, so its contents are cleared before
// the demo components are added and again after the timed loop.
void LogIntoFullViewer(benchmark::State& state) {
    const bool open = state.range(0) != 0;
    engine::LogStream::SetEchoToStderr(false);
    engine::Runtime runtime;
    engine::SceneObject* panel = engine::CreateUiObject("logs");
    Logs* logs = panel->AddComponent<Logs>();
    logs->holder = engine::CreateUiObject("holder", panel->GetTransform())->GetRectTransform();
    logs->severity = engine::LogKind::Log;
    logs->types = {engine::LogKind::Log};
    logs->Initialize();
    if (open) logs->Open();
    runtime.Step(1.0 / 60.0);
    // Logs exactly as many messages as the viewer's limit, so the timed loop starts with a full
    // list and measures the steady state, not growth.
    for (int i = 0; i < logs->limit; ++i) engine::Log("filling {}", i);
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) engine::Log("message {}", 42);
    state.SetItemsProcessed(state.iterations());
    state.counters["kept"] = static_cast<double>(logs->items.size());
    state.counters["lines"] = static_cast<double>(logs->texts.size());
}
BENCHMARK(LogIntoFullViewer)->Arg(0)->Arg(1);

void ScanDummies(benchmark::State& state) {
    engine::LogStream::SetEchoToStderr(false);
    RegisterDebugTypes(engine::TypeRegistry::Global());
    engine::Runtime runtime;
    Pyxal::Clear();
    for (int i = 0; i < state.range(0); ++i) engine::SceneObject::Create("dummy")->AddComponent<Dummy2>();
    // Copied once outside the timed loop, so each iteration scans the same N components whatever
    // Scan does to the registry's own list.
    const std::vector<engine::Ref<engine::Component>> copy = Pyxal::monos();
    for (auto _ : state) Pyxal::Scan(copy);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Pyxal::Clear();
    Pyxal::Scan({});
}
BENCHMARK(ScanDummies)->Arg(1)->Arg(10)->Arg(100);

// The caller owns the runtime and must keep it alive while it uses the returned pointer. Types and
// the asset root are set before the window is spawned, and the demo components exist before
// anything can scan for them.
PyxalGUI* MakeConsole(engine::Runtime& runtime, int components) {
    engine::LogStream::SetEchoToStderr(false);
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine::Assets::SetRoot(BENCH_SOURCE_DIR "/assets");
    engine::AddUiSystems(runtime);
    Pyxal::Clear();
    for (int i = 0; i < components; ++i) engine::SceneObject::Create("dummy")->AddComponent<Dummy2>();
    engine::SceneObject* window = SpawnConsole();
    runtime.Step(1.0 / 60.0);
    return window ? window->GetComponent<PyxalGUI>() : nullptr;
}

void OpenConsole(benchmark::State& state) {
    engine::Runtime runtime;
    PyxalGUI* gui = MakeConsole(runtime, static_cast<int>(state.range(0)));
    if (!gui) {
        state.SkipWithError("no console");
        return;
    }
    for (auto _ : state) {
        gui->Show();
        // Hide and the frame after it stay off the clock, so the figure covers Show alone and each
        // Show starts from a closed window.
        state.PauseTiming();
        gui->Hide();
        runtime.Step(1.0 / 60.0);  // the old panels go
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Pyxal::Clear();
}
BENCHMARK(OpenConsole)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void OpenConsoleFrame(benchmark::State& state) {
    engine::Runtime runtime;
    PyxalGUI* gui = MakeConsole(runtime, 1);
    if (!gui) {
        state.SkipWithError("no console");
        return;
    }
    gui->Show();
    // front() needs a non-empty list, hence one demo component and a Show before this line.
    gui->minions.front()->Fold(false);
    // The first frame after unfolding runs untimed, which keeps its one-off work out of the
    // per-frame figure.
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    Pyxal::Clear();
}
BENCHMARK(OpenConsoleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
