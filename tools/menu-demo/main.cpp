// The menu framework's demo: the demo menu set of assets/templates/menus/demo under its
// manager, and the screen transitioner, with one look scripted:
//   menu-demo [--look title|pop|fade|sprite|safe] [--notch] [--screenshot PATH] [--frames N] [--headless]
//   title   the title menu (its Play button opens the popup; the popup's button closes it)
//   pop     the popup shows with its Pop transition from frame 2 (0.4 s: frame 14 is mid-pop)
//   fade    the transitioner closes with the colour fade from frame 2 (0.5 s: frame 17 mid-way)
//   sprite  the transitioner with the star-shaped opening: covered at start, opening by itself
//           after 0.5 s over 0.6 s (frames 31 to 67; frame 45 is mid-way)
//   safe    the header menu, fitted into the safe area above a 150-pixel banner (try --notch)
// With --screenshot the last frame is saved as a PNG.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/menus/MenuAccessor.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/MenusTypes.h"
#include "framework/menus/transitions/Transitioner.h"
#include "framework/menus/utils/SafeArea.h"

namespace Demo {

using BrisvaneTools::Menus::Menu;
using BrisvaneTools::Menus::MenuAccessor;

class MenuPopup : public Menu {
public:
    static MenuPopup* Instance() { return MenuAccessor<MenuPopup>::Instance(); }
};

class MenuHeader : public Menu {
public:
    static MenuHeader* Instance() { return MenuAccessor<MenuHeader>::Instance(); }
};

class MenuTitle : public Menu {
public:
    void OpenPopup() {
        if (MenuPopup* popup = MenuPopup::Instance()) popup->Show();
    }
};

void RegisterDemoTypes(engine::TypeRegistry& registry) {
    registry.Register<MenuTitle>([](engine::TypeBuilder<MenuTitle>& t) {
        t.Name("Demo.MenuTitle").Base<Menu>().Method("OpenPopup", &MenuTitle::OpenPopup);
    });
    registry.Register<MenuPopup>(
        [](engine::TypeBuilder<MenuPopup>& t) { t.Name("Demo.MenuPopup").Base<Menu>(); });
    registry.Register<MenuHeader>(
        [](engine::TypeBuilder<MenuHeader>& t) { t.Name("Demo.MenuHeader").Base<Menu>(); });
}

}  // namespace Demo

namespace {

using namespace engine;
using BrisvaneTools::Menus::Transitions::Transitioner;
using BrisvaneTools::Menus::Utils::SafeArea;

constexpr const char* kUsage =
    "usage: menu-demo [--look title|pop|fade|sprite|safe] [--notch] [--screenshot PATH] [--frames N] "
    "[--headless] "
    "[--hidden] [--touch] [--help]\n"
    "  --look title  the title menu (its Play button opens the popup)\n"
    "  --look pop    the popup's Pop transition from frame 2 (frame 14 is mid-pop)\n"
    "  --look fade   the transitioner's colour fade from frame 2 (frame 17 mid-way)\n"
    "  --look sprite the transitioner's star-shaped opening at start-up (frame 45 mid-way)\n"
    "  --look safe   the header menu in the safe area above a banner (try --notch)\n";

constexpr float kBannerPixelsAt1080 = 150.0f;

// Runs each step at its frame.
class Script : public Behaviour {
public:
    std::vector<std::pair<int, std::function<void()>>> steps;

private:
    void OnUpdate() override {
        ++m_frame;
        for (auto& [at, step] : steps)
            if (at == m_frame) step();
    }
    int m_frame = 0;
};

SceneObject* Spawn(const char* path) {
    SceneObject* t = Templates::Load(path);
    return t ? Instantiate(*t) : nullptr;
}

// A stand-in for the advertising banner: a strip of `height` pixels along the bottom of the
// screen's safe area.
void ShowBanner(float height) {
    SceneObject* canvasObject = CreateUiObject("Banner");
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(500);
    SceneObject* strip = CreateUiObject("Strip", canvasObject->GetTransform());
    RectLayout::Set(*strip->GetRectTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, Screen::SafeArea().y},
                    {0, height});
    strip->AddComponent<Image>()->SetColor(Color{0.55f, 0.12f, 0.35f, 1});
    SceneObject* label = CreateUiObject("Label", strip->GetTransform());
    RectLayout::StretchOverParent(*label->GetRectTransform());
    auto* text = label->AddComponent<Text>();
    text->SetText("ad banner");
    text->SetFontSize(height * 0.4f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    SafeArea::AdsHeightChanged(height);
}

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    options.window.title = "Menu demo";
    options.window.width = 540;
    options.window.height = 1200;
    std::string look = "title";
    const auto line =
        ParseHostOptions(argc, argv, options, kUsage, [&look](std::string_view option, OptionValues& values) {
            const char* value = option == "--look" ? values.Take() : nullptr;
            if (value) look = value;
            return value != nullptr;
        });
    if (!line.run) return line.exitCode;
    if (look != "title" && look != "pop" && look != "fade" && look != "sprite" && look != "safe") {
        std::fprintf(stderr, "unknown look \"%s\"\n", look.c_str());
        return 2;
    }
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterCoreTypes(registry);
    RegisterAssetsTypes(registry);
    RegisterSceneTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    BrisvaneTools::Menus::RegisterMenusTypes(registry);
    Demo::RegisterDemoTypes(registry);
    Assets::SetRoot(DEMO_ASSETS_DIR);

    AppHost host(options);
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    host.Attach(*runtime);
    AddUiSystems(*runtime);

    if (!Spawn("templates/menus/demo/MenuManager.json")) return 1;
    if (!Spawn(look == "sprite" ? "templates/menus/demo/TransitionerSprite.json"
                                : "templates/menus/demo/Transitioner.json"))
        return 1;

    auto* script = SceneObject::Create("Script")->AddComponent<Script>();
    if (look == "pop") script->steps.push_back({2, [] { Demo::MenuPopup::Instance()->Show(); }});
    if (look == "fade") script->steps.push_back({2, [] { Transitioner::Instance()->Close({}); }});
    if (look == "safe") {
        script->steps.push_back({1, [] {
                                     ShowBanner(kBannerPixelsAt1080 * static_cast<float>(Screen::Width()) /
                                                1080.0f);
                                     Demo::MenuHeader::Instance()->Show();
                                 }});
    }
    return RunAndReport(host, *runtime) ? 0 : 1;
}
