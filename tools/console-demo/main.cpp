// The debug console's demo: the console open over the renderer's pitch scene, with the two
// demo components subscribed, so every widget kind shows.
//   console-demo [--tab inspector|logs|infos|focus|colour] [--game] [--notch] [--touch] [--screenshot PATH]
//   [--frames N]
//   [--headless] inspector  both groups unfolded (the default) logs       the log viewer with a few lines of
//   each kind infos      the information tab
// The console opens on frame 2; with --screenshot the last frame is saved as a PNG.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/render/TestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/debug/Dummy.h"
#include "framework/debug/gui/Agent.h"
#include "engine/ui/Button.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/ValueAgents.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "game/startup/GameStartup.h"

namespace {

using namespace engine;
using namespace BrisvaneTools::Pyxal;

constexpr const char* kUsage =
    "usage: console-demo [--tab inspector|logs|infos|focus|colour] [--game] [--notch] [--touch] "
    "[--screenshot PATH] "
    "[--frames N] "
    "[--headless] [--hidden] [--help]\n";

class Script : public Behaviour {
public:
    std::string tab = "inspector";
    int openAt = 2;
    Ref<PyxalGUI> console;

private:
    void OnUpdate() override {
        ++m_frame;
        PyxalGUI* window = console.Get();
        if (!window) return;
        if (m_frame == openAt) {
            Log("[Demo] Pitch ready");
            LogWarning("[Demo] Ball speed clamped to 12");
            LogError("[Demo] No opponent on slot 4");
            LogAssert("[Demo] Board string had 7 entries for 6 slots");
            Log("[Demo] Level 3 loaded");
            window->Show();
            if (tab == "inspector" || tab == "focus" || tab == "colour")
                for (const auto& group : window->minions)
                    if (Minion* m = group.Get()) m->ToggleFold();
            if (tab == "logs") window->OpenLogs();
            if (tab == "infos") window->OpenInfos();
        }
        if (m_frame == openAt + 1 && tab == "colour")
            for (const auto& group : window->minions)
                if (Minion* m = group.Get())
                    for (const auto& agent : m->agents)
                        if (auto* colour = dynamic_cast<ColorAgent*>(agent.Get()); colour && colour->button)
                            colour->button->Press();
        if (m_frame == openAt + 1 && tab == "focus")
            for (const auto& group : window->minions)
                if (Minion* m = group.Get())
                    for (const auto& agent : m->agents)
                        if (agent.Get() && agent->field == "level" && !window->Focusing())
                            agent->ToggleFocus();
    }
    int m_frame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    options.window.title = "Console demo";
    options.window.width = 540;
    options.window.height = 1200;
    std::string tab = "inspector";
    bool game = false;
    const auto line =
        ParseHostOptions(argc, argv, options, kUsage, [&](std::string_view option, OptionValues& values) {
            if (option == "--game") return game = true;
            const char* value = option == "--tab" ? values.Take() : nullptr;
            if (value) tab = value;
            return value != nullptr;
        });
    if (!line.run) return line.exitCode;
    if (tab != "inspector" && tab != "logs" && tab != "infos" && tab != "focus" && tab != "colour") {
        std::fprintf(stderr, "unknown tab \"%s\"\n%s", tab.c_str(), kUsage);
        return 2;
    }
    RegisterAllTypes(TypeRegistry::Global());
    Assets::SetRoot(DEMO_ASSETS_DIR);

    AppHost host(options);
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    RendererBase& renderer = host.Attach(*runtime);
    // The pitch scene's own labels are drawn first, so the user interface (the console) covers them.
    if (!game) BuildTestScene(renderer, TestSceneOptions{});
    if (game) runtime->AddSystem<PhysicsWorld>();
    AddUiSystems(*runtime);
    runtime->Start();
    if (game) {
        SceneManager& scenes = SceneManager::Of(*runtime);
        if (scenes.GetBuildList().Count() == 0) {
            std::fprintf(stderr, "no scene in the build list\n");
            return 1;
        }
        scenes.LoadScene(0);
    }

    SceneObject::Create("Dummy")->AddComponent<Dummy>();
    SceneObject::Create("Dummy2")->AddComponent<Dummy2>();
    SceneObject* console = SpawnConsole();
    if (!console) return 1;
    auto* script = SceneObject::Create("Script")->AddComponent<Script>();
    script->tab = tab;
    // The game's scene starts with its screen transitioner closed; open over the level.
    if (game) script->openAt = 60;
    script->console = console->GetComponent<PyxalGUI>();
    return RunAndReport(host, *runtime) ? 0 : 1;
}
