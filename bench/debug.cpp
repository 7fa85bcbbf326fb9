// Debug console costs: one engine log message reaching a full log viewer (tab closed:
// kept only; tab open: the oldest line reused for it), and a registry scan of N demo
// components.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectLayout.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/Dummy.h"
#include "framework/debug/Logs.h"
#include "framework/debug/Pyxal.h"

namespace {

using namespace BrisvaneTools::Pyxal;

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
    const std::vector<engine::Ref<engine::Component>> copy = Pyxal::monos();
    for (auto _ : state) Pyxal::Scan(copy);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Pyxal::Clear();
    Pyxal::Scan({});
}
BENCHMARK(ScanDummies)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
