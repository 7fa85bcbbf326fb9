// What the canvases hand to the renderer's 2D pass, and the tweenable values.
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

class DrawTest : public UiScene {
public:
    NullRenderer& renderer = runtime.AddSystem<NullRenderer>();
    SceneObject* canvas = MakeCanvas("Canvas");

    // Colours of the drawn quads, in drawing order.
    std::vector<Color> DrawnColors() {
        Overlay2D overlay;
        runtime.GetSystem<CanvasSystem>()->Draw(overlay);
        std::vector<Color> out;
        const auto& v = overlay.Vertices();
        for (std::size_t i = 0; i + 5 < v.size(); i += 6)
            out.push_back(Color::FromBytes(v[i].r, v[i].g, v[i].b, v[i].a));
        return out;
    }
};

TEST_F(DrawTest, ParentsBeforeChildrenWithGroupAlphaAndInvisibleBlockersSkipped) {
    SceneObject* parent = MakeRect("Parent", canvas, {0, 0}, {500, 500});
    parent->AddComponent<Image>()->SetColor(Color::Red());
    SceneObject* child = MakeRect("Child", parent, {10, 10}, {100, 100});
    child->AddComponent<Image>()->SetColor(Color::Green());
    SceneObject* cover = MakeCanvas("Cover", 10);
    cover->AddComponent<Image>()->SetColor(Color::Clear());
    parent->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    Frame();
    EXPECT_EQ(renderer.LastFrameStats().overlayQuads, 2) << "the canvas system feeds the 2D pass";
    const auto colors = DrawnColors();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(colors[1], Color::FromBytes(0, 255, 0, 128));
}

TEST_F(DrawTest, RectMaskClipsDrawingAndHits) {
    SceneObject* view = MakeRect("View", canvas, {100, 100}, {200, 200});
    view->AddComponent<RectMask>();
    int clicks = 0;
    MakeButton("Item", view, {150, 0}, {200, 100}, &clicks);  // sticks out to x 450
    Click({400, 150});
    EXPECT_EQ(clicks, 0);
    Click({250, 150});
    EXPECT_EQ(clicks, 1);
    Overlay2D overlay;
    runtime.GetSystem<CanvasSystem>()->Draw(overlay);
    ASSERT_EQ(overlay.Batches().size(), 1u);
    EXPECT_TRUE(overlay.Batches()[0].clipped);
    EXPECT_EQ(overlay.Batches()[0].clip, Rect(100, 100, 200, 200));
}

TEST_F(DrawTest, GroupOpacityAndImageFillAreTweenable) {
    runtime.AddSystem<TweenManager>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    SceneObject* bar = MakeRect("Bar", canvas, {0, 0}, {400, 50});
    auto* image = bar->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    Tweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::FillAmount(*image, 0.25f, 0.5f).SetEase(Ease::Linear);
    Frames(40);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
    group->SetAlpha(1.0f);
    Overlay2D overlay;
    runtime.GetSystem<CanvasSystem>()->Draw(overlay);
    ASSERT_EQ(overlay.Vertices().size(), 6u);
    EXPECT_FLOAT_EQ(overlay.Vertices()[1].x - overlay.Vertices()[0].x, 100.0f) << "a quarter of the bar";
}

}  // namespace
}  // namespace uitest
