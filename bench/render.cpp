// Frame time of the renderer's test scene: 12 figures and 3 particle systems,
// drawn through GL ES (a window under X when DISPLAY is set, else SDL's
// offscreen driver). Software GL here: the figures are a reference, not a target.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"

namespace {

void BM_RenderTestScene(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.title = "render benchmark";
    settings.vsync = false;
    if (!std::getenv("DISPLAY")) settings.videoDriver = "offscreen";
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings);
    if (!window) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    {
        engine::Runtime runtime;
        auto& renderer = runtime.AddSystem<engine::GlRenderer>(window.get());
        engine::BuildTestScene(renderer, engine::TestSceneOptions{12, 3});
        for (int i = 0; i < 30; ++i) runtime.Step(1.0 / 60.0);  // warm up: shaders, particles in the air
        for (auto _ : state) runtime.Step(1.0 / 60.0);
        const engine::RenderStats& stats = renderer.LastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        state.counters["particles"] = stats.particles;
        state.counters["width"] = engine::Screen::Width();
        state.counters["height"] = engine::Screen::Height();
    }
}
BENCHMARK(BM_RenderTestScene)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same frames without GL: simulation, animation and the 2D queue only.
void BM_HeadlessTestScene(benchmark::State& state) {
    engine::Runtime runtime;
    auto& renderer = runtime.AddSystem<engine::NullRenderer>();
    engine::BuildTestScene(renderer, engine::TestSceneOptions{12, 3});
    for (int i = 0; i < 30; ++i) runtime.Step(1.0 / 60.0);
    for (auto _ : state) runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessTestScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
