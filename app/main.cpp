// Entry point: the game in a window, or a headless run of the frame loop.
//   mergekickoff [--headless] [--frames N] [--screenshot PATH] [--touch] [--notch] [--version]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataFolder.h"
#include "engine/log/GameCode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "game/startup/GameStartup.h"

namespace {

struct Options {
    engine::AppHostOptions host;
    bool version = false;
    bool help = false;
};

constexpr int kUncaughtExceptionExit = 3;

constexpr const char* kUsage =
    "usage: mergekickoff [--headless] [--frames N] [--screenshot PATH] [--touch] [--notch] [--version]\n";

bool ParseCount(std::string_view text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.host.headless = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--touch") {
            out.host.touch = true;
        } else if (arg == "--notch") {
            out.host.notch = true;
        } else if (arg == "--frames" && hasValue) {
            if (!ParseCount(argv[++i], out.host.frames)) {
                std::fprintf(stderr, "--frames needs a whole number of frames, got \"%s\"\n", argv[i]);
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            out.host.screenshotPath = argv[++i];
        } else {
            std::fprintf(stderr, "unknown or incomplete option \"%s\"\n%s", argv[i], kUsage);
            return false;
        }
    }
    return true;
}

// Installed builds carry their data beside the executable; a build folder falls back to the
// source tree's.
std::string FindAssetsFolder(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical(argv0, ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "resources", ec)) return beside.string();
    }
    return PROJECT_ASSETS_DIR;
}

int RunApp(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (options.help) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", PROJECT_NAME_STRING, PROJECT_VERSION_STRING);
        return 0;
    }

    engine::DataFolder::SetCompanyAndProduct(std::string(engine::DataFolder::kDefaultCompany),
                                             std::string(engine::DataFolder::kDefaultProduct));
    engine::Assets::SetRoot(FindAssetsFolder(argv[0]));
    RegisterAllTypes(engine::TypeRegistry::Global());
    RegisterStartupClasses();

    options.host.window.title = "Merge Kickoff";
    engine::AppHost host(options.host);  // first: the window outlives the runtime
    std::unique_ptr<engine::Runtime> runtime = host.MakeRuntime();
    engine::RendererBase& renderer = host.Attach(*runtime);
    runtime->AddSystem<engine::PhysicsWorld>();
    engine::AddUiSystems(*runtime);
    runtime->Start();

    // The main scene of the build list; without one, the renderer's pitch scene.
    engine::SceneManager& scenes = engine::SceneManager::Of(*runtime);
    if (scenes.GetBuildList().Count() > 0)
        scenes.LoadScene(0);
    else
        engine::BuildTestScene(renderer, engine::TestSceneOptions{});

    const bool ok = host.Run(*runtime);
    const long frames = host.FramesRun();
    const std::size_t objects = runtime->ObjectCount();
    if (host.IsHeadless()) {
        std::printf("headless run: %ld frames, %zu scene objects, game time %.2f s\n", frames, objects,
                    runtime->GetTime().GameTime());
    }
    if (!options.host.screenshotPath.empty()) {
        std::printf("%s: %s\n", ok ? "screenshot written" : "screenshot failed",
                    options.host.screenshotPath.c_str());
    }
    return ok ? 0 : 1;
}

}  // namespace

// The runtime keeps game code's exceptions inside their calls; one that still reaches this
// point is a fault outside any callback: log it and end with a failure code.
int main(int argc, char** argv) {
    int code = kUncaughtExceptionExit;
    engine::CallGameCode("mergekickoff", [&] { code = RunApp(argc, argv); });
    return code;
}
