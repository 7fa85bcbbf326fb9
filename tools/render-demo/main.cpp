// The renderer's demo: opens a window and draws the test scene.
//   render-demo [--screenshot PATH] [--frames N] [--figures N] [--touch] [--notch] [--hidden] [--headless]
//   [--help]
// With --screenshot the frames run on a fixed 1/60 s step, the last one is
// saved as a PNG, and the demo exits.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"

namespace {

constexpr const char* kUsage =
    "usage: render-demo [--screenshot PATH] [--frames N] [--figures N] [--touch] [--notch] [--hidden] "
    "[--headless] "
    "[--help]\n"
    "  --screenshot PATH  run on a fixed step and save the last frame\n"
    "  --figures N        players on the pitch (5 by default)\n"
    "  --touch            the mouse acts as a finger; --notch: a notched phone's safe area\n";

}  // namespace

int main(int argc, char** argv) {
    engine::AppHostOptions options;
    options.window.title = "Render demo";
    long figures = 5;
    const auto line = engine::ParseHostOptions(
        argc, argv, options, kUsage, [&figures](std::string_view option, engine::OptionValues& values) {
            return option == "--figures" && values.TakeCount(figures);
        });
    if (!line.run) return line.exitCode;

    engine::AppHost host(options);  // first: the window outlives the runtime
    std::unique_ptr<engine::Runtime> runtime = host.MakeRuntime();
    engine::RendererBase& renderer = host.Attach(*runtime);
    engine::BuildTestScene(renderer, engine::TestSceneOptions{static_cast<int>(figures), 3});
    const bool ok = engine::RunAndReport(host, *runtime);
    if (!options.screenshotPath.empty()) {
        if (const engine::Window* window = host.GetWindow())
            std::printf("multisampling: %dx\n", window->Multisamples());
    }
    return ok ? 0 : 1;
}
