// The advertisement placeholders of the SDK stand-in, with the development setting on:
// a screen whose content sits in a safe area, the controller showing the banner strip
// below it, and optionally a placeholder interstitial over everything.
//   ads-demo [--headless] [--frames N] [--screenshot PATH] [--notch] [--interstitial]
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "framework/ads/Advertisement.h"
#include "framework/menus/utils/SafeArea.h"
#include "game/startup/GameStartup.h"

namespace {

using namespace engine;

// Builds a small portrait screen in code and runs the advertisement component over it. main parses
// the options, registers the types, creates the host and runtime, and starts the runtime before
// any object is made. BuildScreen then lays out the canvas through Panel, Place and Label, and the
// advertisement object is configured while inactive and switched on last. From there the host's
// loop drives everything, including the optional interstitial, which is queued as a delayed call.
constexpr const char* kUsage =
    "usage: ads-demo [--headless] [--frames N] [--screenshot PATH] [--notch] [--interstitial] [--hidden] "
    "[--touch] [--help]\n";

// Without a sprite the panel is a plain coloured rectangle. With one, the image is sliced with a
// border of 24, so rounded corners keep their shape while the middle stretches to the panel's
// size.
SceneObject* Panel(const std::string& name, SceneObject* parent, Color color, const char* sprite = nullptr) {
    SceneObject* o = CreateUiObject(name, parent->GetTransform());
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (sprite) {
        image->SetSpriteName(sprite);
        image->SetType(ImageType::Sliced);
        image->SetSliceBorder(24);
    }
    return o;
}

// Offsets are measured from the anchors, the minimum corner from anchorMin and the maximum corner
// from anchorMax. They stay fixed while the anchors follow the parent's size.
void Place(SceneObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    RectTransform* rect = o->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

// The text gets its own child object stretched over the parent, so it stays centred in the panel
// whatever size Place gives that panel.
void Label(SceneObject* parent, const std::string& text, float size, Color color) {
    SceneObject* o = CreateUiObject("Label", parent->GetTransform());
    RectLayout::StretchOverParent(*o->GetRectTransform());
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
}

// A screen of the game's proportions: a pitch-coloured background over the whole
// screen, and the content inside the safe area, framed so its edges show.
void BuildScreen() {
    SceneObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(1080, 1920));
    // Half way between following the width and following the height, so neither alone decides the
    // scale when the window's proportions differ from 1080 by 1920.
    scaler->SetMatchWidthOrHeight(0.5f);

    SceneObject* background = Panel("Background", root, Color(0.16f, 0.45f, 0.22f, 1.0f));
    RectLayout::StretchOverParent(*background->GetRectTransform());

    SceneObject* safe = CreateUiObject("SafeArea", root->GetTransform());
    RectLayout::StretchOverParent(*safe->GetRectTransform());
    safe->GetRectTransform()->SetPivot(Vector2(0, 0));
    safe->AddComponent<BrisvaneTools::Menus::Utils::SafeArea>();

    SceneObject* frame = Panel("Frame", safe, Color(1, 1, 1, 0.18f));
    RectLayout::StretchOverParent(*frame->GetRectTransform());
    SceneObject* header = Panel("Header", safe, Color(0.1f, 0.12f, 0.18f, 0.9f), "rounded");
    // Both anchors lie on the top edge, so the header spans the width less 24 on each side, and
    // runs from 24 to 150 below the top: 126 high.
    Place(header, Vector2(0, 1), Vector2(1, 1), Vector2(24, -150), Vector2(-24, -24));
    Label(header, "<b>Level 7</b>   safe area top", 48, Color(1, 1, 1, 1));
    SceneObject* play = Panel("Play", safe, Color(0.98f, 0.72f, 0.16f, 1), "rounded");
    // Both anchors are the middle of the bottom edge, so the size comes from the offsets alone:
    // 260 + 260 = 520 wide and 200 - 40 = 160 high, starting 40 above the bottom.
    Place(play, Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(-260, 40), Vector2(260, 200));
    Label(play, "<b>PLAY</b> (safe area bottom)", 44, Color(0.15f, 0.1f, 0.05f, 1));
}

}  // namespace

int main(int argc, char** argv) {
    AppHostOptions options;
    bool interstitial = false;
    const auto line = ParseHostOptions(argc, argv, options, kUsage,
                                       [&interstitial](std::string_view option, OptionValues&) {
                                           // Returning false tells the parser that the option is
                                           // not one of this demo's own, which is how an unknown
                                           // option ends in a refusal.
                                           if (option != "--interstitial") return false;
                                           interstitial = true;
                                           return true;
                                       });
    if (!line.run) return line.exitCode;
    Assets::SetRoot(ADS_DEMO_DATA_DIR);
    RegisterAllTypes(TypeRegistry::Global());
    RegisterStartupClasses();

    options.window.title = "Ads demo";
    AppHost host(options);
    std::unique_ptr<Runtime> runtime = host.MakeRuntime();
    host.Attach(*runtime);
    AddUiSystems(*runtime);
    runtime->Start();
    BuildScreen();

    SceneObject* adsObject = SceneObject::Create("Advertisement");
    // Kept inactive while the component is added and its fields are set, so that it becomes active
    // with these values and not with its defaults.
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<BrisvaneTools::VuroManager::Advertisement>();
    ads->m_showBannerAtStartDelay = 0.5f;
    ads->m_autoAdsEnable = false;
    adsObject->SetActive(true);
    if (interstitial) {
        // Comes a quarter of a second after the banner's delay of 0.5 s, so the interstitial opens
        // over a screen that already had time to show the banner.
        ads->DelayedCall(0.75f, [ads] {
            ads->ShowInterstitial("Demo", [](bool shown) {
                std::printf("interstitial closed: %s\n", shown ? "shown" : "not shown");
            });
        });
    }

    return RunAndReport(host, *runtime) ? 0 : 1;
}
