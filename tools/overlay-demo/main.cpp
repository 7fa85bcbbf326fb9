// The console's colour picker and the promotional hand over the running game, with a
// scripted finger (the mouse), for screenshots:
//   overlay-demo [--look picker|hand] [--screenshot PATH] [--frames N] [--headless]
//   picker  the picker open on its first palette; a finger presses on the palette at frame 40
//           and drags until the last frame (the aim and the swatches follow, the hand shows it)
//   hand    the hand alone: a finger presses on the board at frame 40 and drags upwards
// The overlays are the templates templates/pyxal/ColorPicker.json and templates/promo/UAHand.json.
#include <SDL2/SDL_events.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectLayout.h"
#include "framework/debug/ColorPicker.h"
#include "game/startup/GameStartup.h"

namespace {

constexpr const char* kUsage =
    "usage: overlay-demo [--look picker|hand] [--screenshot PATH] [--frames N] [--headless] [--hidden] "
    "[--touch] [--notch] [--help]\n"
    "  --look picker  the colour picker open on its first palette, a finger dragging on it from frame 40\n"
    "  --look hand    the promotional hand alone, a finger dragging on the board from frame 40\n";

using namespace engine;

// Feeds the scripted finger before the hand ticks the pointer state.
class Finger : public Behaviour {
public:
    struct Step {
        int frame;
        Vector2 at;
        int edge;  // 1 press, -1 release, 0 move
    };
    std::vector<Step> steps;
    int ExecutionOrder() const override { return -1000; }

private:
    void OnUpdate() override {
        ++m_frame;
        for (const Step& s : steps) {
            if (s.frame != m_frame) continue;
            const int x = static_cast<int>(s.at.x);
            const int y = Screen::Height() - static_cast<int>(s.at.y);
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = x;
            move.motion.y = y;
            Input::State().HandleEvent(move);
            if (s.edge != 0) {
                SDL_Event button{};
                button.type = s.edge > 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                button.button.button = SDL_BUTTON_LEFT;
                button.button.x = x;
                button.button.y = y;
                Input::State().HandleEvent(button);
            }
        }
    }
    int m_frame = 0;
};

void Drag(Finger& finger, int from, int to, Vector2 a, Vector2 b) {
    finger.steps.push_back({from, a, 1});
    for (int f = from + 1; f <= to; ++f) {
        const float t = static_cast<float>(f - from) / static_cast<float>(to - from);
        finger.steps.push_back({f, a + (b - a) * t, 0});
    }
}

SceneObject* Spawn(const char* path, Transform* parent) {
    SceneObject* t = Templates::Load(path);
    return t ? Instantiate(*t, parent) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    options.window.title = "Overlay demo";
    options.window.width = 1080;
    options.window.height = 1920;
    std::string look = "picker";
    const auto line =
        ParseHostOptions(argc, argv, options, kUsage, [&look](std::string_view option, OptionValues& values) {
            const char* value = option == "--look" ? values.Take() : nullptr;
            if (value) look = value;
            return value != nullptr;
        });
    if (!line.run) return line.exitCode;
    if (look != "picker" && look != "hand") {
        std::fprintf(stderr, "unknown look \"%s\"\n", look.c_str());
        return 2;
    }
    Assets::SetRoot(DEMO_ASSETS_DIR);
    RegisterAllTypes(TypeRegistry::Global());
    RegisterStartupClasses();

    AppHost host(options);
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    host.Attach(*runtime);
    runtime->AddSystem<PhysicsWorld>();
    AddUiSystems(*runtime);
    runtime->Start();
    SceneManager& scenes = SceneManager::Of(*runtime);
    if (scenes.GetBuildList().Count() > 0) scenes.LoadScene(0);

    SceneObject* canvas = CreateUiObject("Overlays");
    canvas->AddComponent<Canvas>()->SetSortingOrder(900);
    auto* finger = SceneObject::Create("Finger")->AddComponent<Finger>();
    if (look == "picker") {
        SceneObject* picker = Spawn("templates/pyxal/ColorPicker.json", canvas->GetTransform());
        if (!picker) return 1;
        auto* p = picker->GetComponent<BrisvaneTools::Pyxal::ColorPicker>();
        p->Initialize();
        p->SetColor(Color{0.2f, 0.6f, 0.3f, 1.0f});
        Drag(*finger, 40, 70, {300, 1250}, {700, 1080});
    } else {
        Drag(*finger, 40, 70, {420, 700}, {640, 1000});
    }
    if (!Spawn("templates/promo/UAHand.json", canvas->GetTransform())) return 1;
    return RunAndReport(host, *runtime) ? 0 : 1;
}
