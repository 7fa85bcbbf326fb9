// Entry point: the game in a window, or headless; with --autoplay the bot plays it.
// Options: app/AppOptions.h; the README tells them.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoplayBot.h"
#include "app/LaunchReport.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/DataFolder.h"
#include "engine/log/GameCode.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/debug/FrameStats.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "game/startup/GameStartup.h"

namespace {

constexpr int kUncaughtExceptionExit = 3;
constexpr const char* kMainScene = "scenes/Main.json";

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

// The folder is made here, so a mistyped path fails now and not at the first save.
bool UseDataFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) {
        std::fprintf(stderr, "--data: cannot use the folder \"%s\"\n", folder.c_str());
        return false;
    }
    engine::DataFolder::SetOverride(absolute.string());
    return true;
}

int RunApp(int argc, char** argv) {
    app::AppOptions options;
    if (!app::ParseOptions(argc, argv, options)) return 2;
    if (options.help) {
        std::printf("%s", app::kUsage);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", PROJECT_NAME_STRING, PROJECT_VERSION_STRING);
        return 0;
    }

    engine::DataFolder::SetCompanyAndProduct(std::string(engine::DataFolder::kDefaultCompany),
                                             std::string(engine::DataFolder::kDefaultProduct));
    if (!options.dataFolder.empty() && !UseDataFolder(options.dataFolder)) return 2;
    if (options.seed) engine::Random::InitState(*options.seed);
    const std::string assets = FindAssetsFolder(argv[0]);
    engine::Assets::SetRoot(assets);
    RegisterAllTypes(engine::TypeRegistry::Global());
    RegisterStartupClasses();

    // The bot ends the run itself once it has played its levels.
    if (options.autoplayLevels > 0 && options.host.frames < 0 && options.host.screenshotPath.empty())
        options.host.frames = std::numeric_limits<long>::max();
    options.host.window.title = "Merge Kickoff";
    engine::AppHost host(options.host);  // first: the window outlives the runtime
    std::unique_ptr<engine::Runtime> runtime = host.MakeRuntime();
    engine::RendererBase& renderer = host.Attach(*runtime);
    runtime->AddSystem<engine::PhysicsWorld>();
    engine::AddUiSystems(*runtime);
    runtime->Start();

    engine::SceneObject* tools = engine::SceneObject::CreateIn(runtime->GetPersistentScene(), "App Tools");
    tools->AddComponent<BrisvaneTools::Pyxal::FrameStats>();

    AutoplayBot* bot = nullptr;
    engine::SceneManager& scenes = engine::SceneManager::Of(*runtime);
    std::error_code ec;
    if (scenes.GetBuildList().IndexOf(kMainScene) == 0 &&
        std::filesystem::is_regular_file(std::filesystem::path(assets) / kMainScene, ec)) {
        scenes.LoadScene(0);
        tools->AddComponent<LaunchReport>();
        if (options.autoplayLevels > 0) {
            bot = tools->AddComponent<AutoplayBot>();
            bot->levelsToPlay = options.autoplayLevels;
        }
    } else {
        std::printf("no main scene in the build list: showing the renderer's pitch scene\n");
        engine::BuildTestScene(renderer, engine::TestSceneOptions{});
    }
    // The debug console: closed, a corner button (or F1) opens it over the game.
    BrisvaneTools::Pyxal::SpawnConsole();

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
    if (bot && bot->Result().stuck) return 1;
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
