// The user interface's per-frame work on a console-sized screen: 24 panels in a scroll view,
// each a grid of 8 widgets (image, label, button), about 600 graphics in all.
//   BM_UiLayoutPass    fitters, groups, positions and size checks of every canvas (forced:
//                      as after a change; an unchanged frame skips it)
//   BM_UiHitTest       the pointer's hit test on the frame's cached draw list
//   BM_UiHitTestAfterChange  the same after a change: the draw list is built anew first
//   BM_UiDrawList      everything into the 2D overlay (forced: as after a picture change)
//   BM_UiFrame         a whole headless frame with a click injected every other frame
//   BM_UiIdleFrame     a whole headless frame in which nothing changes (the pointer rests)
//   BM_UiColourFrame   one widget's colour changes each frame (drawn anew, layout kept)
//   BM_UiTextFrame     one label's text changes each frame (laid out and drawn anew)
// Frames where nothing changed reuse the layout, the draw list and the quads; compare
// BM_UiIdleFrame with BM_UiFrame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/ChangeEpoch.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

struct UiBench {
    Runtime runtime;
    UiBench() {
        Screen::SetSize(1080, 2400);
        AddUiSystems(runtime);
        SceneObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* view = CreateUiObject("View", canvas->GetTransform());
        RectLayout::StretchOverParent(*view->GetRectTransform());
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        SceneObject* content = CreateUiObject("Content", view->GetTransform());
        RectLayout::Set(*content->GetRectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {}, {});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(10);
        list->SetChildForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        view->AddComponent<ScrollRect>()->SetContent(content->GetRectTransform());
        for (int p = 0; p < 24; ++p) {
            SceneObject* panel = CreateUiObject("Panel", content->GetTransform());
            panel->AddComponent<Image>();
            auto* grid = panel->AddComponent<GridLayoutGroup>();
            grid->SetCellSize(Vector2(240, 120));
            grid->SetSpacing(Vector2(10, 10));
            panel->AddComponent<LayoutElement>()->SetPreferredHeight(260);
            for (int w = 0; w < 8; ++w) {
                SceneObject* cell = CreateUiObject("Widget", panel->GetTransform());
                cell->AddComponent<Image>();
                cell->AddComponent<Button>();
                SceneObject* label = CreateUiObject("Label", cell->GetTransform());
                RectLayout::StretchOverParent(*label->GetRectTransform());
                label->AddComponent<Text>()->SetText("Value");
            }
        }
        runtime.Step(1.0 / 60.0);
    }
    ~UiBench() { Screen::Reset(); }
};

void BM_UiLayoutPass(benchmark::State& state) {
    UiBench b;
    for (auto _ : state) {
        ChangeEpoch::Changed();
        CanvasSystem::LayoutAllOnce();
    }
}
BENCHMARK(BM_UiLayoutPass);

void BM_UiHitTest(benchmark::State& state) {
    UiBench b;
    for (auto _ : state) benchmark::DoNotOptimize(CanvasSystem::RaycastTop(Vector2(500, 2000)));
}
BENCHMARK(BM_UiHitTest);

void BM_UiHitTestAfterChange(benchmark::State& state) {
    UiBench b;
    for (auto _ : state) {
        ChangeEpoch::Changed();
        benchmark::DoNotOptimize(CanvasSystem::RaycastTop(Vector2(500, 2000)));
    }
}
BENCHMARK(BM_UiHitTestAfterChange);

void BM_UiDrawList(benchmark::State& state) {
    UiBench b;
    // Labels are left empty-handed here: glyph layout is the text module's cost.
    for (Text* t : FindAllOfType<Text>()) t->SetEnabled(false);
    Overlay2D overlay;
    for (auto _ : state) {
        UiBehaviour::MarkDrawChanged();
        b.runtime.GetSystem<CanvasSystem>()->Draw(overlay);
        overlay.Clear();
    }
}
BENCHMARK(BM_UiDrawList);

void BM_UiFrame(benchmark::State& state) {
    UiBench b;
    EventSystem* events = b.runtime.GetSystem<EventSystem>();
    bool down = false;
    for (auto _ : state) {
        events->InjectPointer(Vector2(500, 2000), down = !down);
        b.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_UiFrame);

void BM_UiIdleFrame(benchmark::State& state) {
    UiBench b;
    // The renderer's 2D pass draws the canvases every frame.
    auto& renderer = b.runtime.AddSystem<NullRenderer>();
    (void)renderer;
    b.runtime.GetSystem<EventSystem>()->InjectPointer(Vector2(500, 2000), false);
    b.runtime.Step(1.0 / 60.0);
    for (auto _ : state) b.runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_UiIdleFrame);

void BM_UiColourFrame(benchmark::State& state) {
    UiBench b;
    b.runtime.AddSystem<NullRenderer>();
    Image* image = FindAllOfType<Image>().back();
    float shade = 0.0f;
    for (auto _ : state) {
        shade = shade > 0.9f ? 0.0f : shade + 0.01f;
        image->SetColor(Color(shade, 0.5f, 0.5f, 1.0f));
        b.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_UiColourFrame);

void BM_UiTextFrame(benchmark::State& state) {
    UiBench b;
    b.runtime.AddSystem<NullRenderer>();
    Text* label = FindAllOfType<Text>().back();
    int n = 0;
    for (auto _ : state) {
        label->SetText(std::to_string(++n % 1000));
        b.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_UiTextFrame);

}  // namespace

BENCHMARK_MAIN();
