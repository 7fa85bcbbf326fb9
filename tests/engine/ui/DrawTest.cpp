// What the canvases hand to the renderer's 2D pass, and the tweenable values.
#include <cmath>

#include "engine/camera/Camera.h"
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

TEST_F(DrawTest, WorldSpaceCanvasesAreSeenThroughTheMainCameraUnderTheOverlays) {
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
    cameraObject->AddComponent<Camera>();
    // A badge of 2 x 2 world units at the origin, in front of the camera.
    SceneObject* badge = CreateUiObject("Badge");
    badge->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    // Enabled as an overlay first, it was fitted to the screen: place it in the world.
    badge->GetTransform()->SetPosition(Vector3(0, 0, 0));
    badge->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    badge->GetRectTransform()->SetSizeDelta(Vector2(2, 2));
    badge->AddComponent<Image>()->SetColor(Color::Blue());
    int clicks = 0;
    MakeButton("Overlay", canvas, {0, 0}, {100, 100}, &clicks);
    Frame();
    const auto items = CanvasSystem::BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic->GetName(), "Badge");
    const Rect r = items[0].screen;
    EXPECT_NEAR(r.Center().x, 540.0f, 0.5f);
    EXPECT_NEAR(r.Center().y, 1200.0f, 0.5f);
    // 2 units at distance 10 with a 60 degree vertical view over 2400 pixels.
    EXPECT_NEAR(r.height, 2400.0f * 2.0f / (2.0f * 10.0f * std::tan(30.0f * Mathf::Deg2Rad)), 1.0f);
    EXPECT_EQ(badge->GetRectTransform()->GetRect().Size(), Vector2(2, 2)) << "not sized to the screen";

    badge->GetTransform()->SetPosition(Vector3(0, 0, -20));  // behind the camera: not drawn
    EXPECT_EQ(CanvasSystem::BuildDrawList()[0].screen, Rect());
}

TEST_F(DrawTest, SlicedImageKeepsItsBorderWhileTheMiddleStretches) {
    SceneObject* panel = MakeRect("Panel", canvas, {100, 100}, {400, 100});
    auto* image = panel->AddComponent<Image>();
    image->SetSpriteName("rounded");
    image->SetType(ImageType::Sliced);
    image->SetSliceBorder(10);
    image->SetSliceScale(2.0f);  // corners 20 units
    Frame();
    Overlay2D overlay;
    runtime.GetSystem<CanvasSystem>()->Draw(overlay);
    const auto& v = overlay.Vertices();
    ASSERT_EQ(v.size(), 9u * 6u);
    const auto cell = [&](int i) { return Rect::MinMaxRect(v[i * 6].x, v[i * 6].y, v[i * 6 + 5].x, v[i * 6 + 5].y); };
    EXPECT_EQ(cell(0), Rect(100, 100, 20, 20));
    EXPECT_EQ(cell(4), Rect(120, 120, 360, 60));
    EXPECT_EQ(cell(8), Rect(480, 180, 20, 20));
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
