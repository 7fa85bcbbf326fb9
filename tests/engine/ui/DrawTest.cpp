// What the canvases hand to the renderer's 2D pass, and the tweenable values.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/StencilMask.h"
#include "engine/ui/Text.h"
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

    struct Step {
        StencilWrite write;
        int level;
        bool operator==(const Step&) const = default;
    };
    // How each queued batch meets the stencil, in drawing order; the overlay's mask level
    // must be back at 0 afterwards.
    std::vector<Step> StencilSteps() {
        Overlay2D overlay;
        runtime.GetSystem<CanvasSystem>()->Draw(overlay);
        std::vector<Step> steps;
        for (const OverlayBatch& b : overlay.Batches()) steps.push_back({b.stencilWrite, b.stencilLevel});
        EXPECT_EQ(overlay.MaskLevel(), 0);
        return steps;
    }
};

void PrintTo(const DrawTest::Step& s, std::ostream* os) {
    *os << static_cast<int>(s.write) << "@" << s.level;
}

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
    const auto cell = [&](int i) {
        return Rect::MinMaxRect(v[i * 6].x, v[i * 6].y, v[i * 6 + 5].x, v[i * 6 + 5].y);
    };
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

TEST_F(DrawTest, AnImageTurnsAboutItsPivotWhenDrawnAndHit) {
    // 200 wide, 40 high, pivot at its left end: a quarter turn makes it stand up from there.
    SceneObject* arrow = CreateUiObject("Arrow", canvas->GetTransform());
    RectLayout::Set(*arrow->GetRectTransform(), {0, 0}, {0, 0}, {0, 0.5f}, {500, 1000}, {200, 40});
    arrow->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* image = arrow->AddComponent<Image>();
    arrow->AddComponent<Button>();
    Frame();
    Overlay2D overlay;
    runtime.GetSystem<CanvasSystem>()->Draw(overlay);
    ASSERT_EQ(overlay.Vertices().size(), 6u);
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const OverlayVertex& v : overlay.Vertices()) {
        lo = Vector2::Min(lo, Vector2(v.x, v.y));
        hi = Vector2::Max(hi, Vector2(v.x, v.y));
    }
    EXPECT_NEAR(lo.x, 480.0f, 0.01f);
    EXPECT_NEAR(hi.x, 520.0f, 0.01f);
    EXPECT_NEAR(lo.y, 1000.0f, 0.01f);
    EXPECT_NEAR(hi.y, 1200.0f, 0.01f);
    // Hits follow the turned shape, not its unturned place or its bounds' corners.
    EXPECT_EQ(CanvasSystem::RaycastTop({505, 1150}), image);
    EXPECT_EQ(CanvasSystem::RaycastTop({650, 1000}), nullptr);
    // A stepped spinner: 45 degrees more turns the quad, about the same pivot.
    arrow->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 135));
    Frame();
    EXPECT_EQ(CanvasSystem::RaycastTop({500 - 100 * 0.7071f, 1000 + 100 * 0.7071f}), image);
    EXPECT_EQ(CanvasSystem::RaycastTop({505, 1150}), nullptr);
}

TEST_F(DrawTest, AStencilMaskShowsItsSubtreeOnlyInsideTheShapeAndNests) {
    SceneObject* hole = MakeRect("Hole", canvas, {100, 100}, {400, 400});
    auto* shape = hole->AddComponent<Image>();
    shape->SetSpriteName("star");
    auto* mask = hole->AddComponent<StencilMask>();
    mask->SetShowMaskGraphic(false);
    SceneObject* cover = MakeRect("Cover", hole, {0, 0}, {400, 400});
    cover->AddComponent<Image>()->SetColor(Color::Red());
    SceneObject* inner = MakeRect("Inner", cover, {100, 100}, {200, 200});
    inner->AddComponent<Image>()->SetSpriteName("circle");
    inner->AddComponent<StencilMask>();
    SceneObject* dot = MakeRect("Dot", inner, {0, 0}, {200, 200});
    dot->AddComponent<Image>()->SetColor(Color::Blue());
    Frame();
    // Star into the stencil, the cover inside it, the shown circle inside it and into the
    // stencil, the dot inside both, then each shape out again, innermost first.
    const std::vector<Step> expected = {{StencilWrite::Increment, 0}, {StencilWrite::None, 1},
                                        {StencilWrite::None, 1},      {StencilWrite::Increment, 1},
                                        {StencilWrite::None, 2},      {StencilWrite::Decrement, 2},
                                        {StencilWrite::Decrement, 1}};
    EXPECT_EQ(StencilSteps(), expected);
    // The hidden mask graphic is not a hit target; the subtree's hits stay inside the mask.
    EXPECT_EQ(CanvasSystem::RaycastTop({150, 150})->GetName(), "Cover");
    EXPECT_EQ(CanvasSystem::RaycastTop({550, 150}), nullptr);
}

TEST_F(DrawTest, AnInvertedStencilMaskShowsItsSubtreeOutsideTheShapeAndNestsBothWays) {
    // A plain mask (a frame) around an inverted one (a round hole) around a plain one (a star).
    SceneObject* frame = MakeRect("Frame", canvas, {0, 0}, {800, 800});
    frame->AddComponent<Image>();
    frame->AddComponent<StencilMask>()->SetShowMaskGraphic(false);
    SceneObject* hole = MakeRect("Hole", frame, {300, 300}, {200, 200});
    hole->AddComponent<Image>()->SetSpriteName("circle");
    auto* inverted = hole->AddComponent<StencilMask>();
    inverted->SetShowMaskGraphic(false);
    inverted->SetInverted(true);
    SceneObject* cover = MakeRect("Cover", hole, {-300, -300}, {1000, 1000});
    cover->AddComponent<Image>()->SetColor(Color::Red());
    SceneObject* star = MakeRect("Star", cover, {50, 50}, {100, 100});
    star->AddComponent<Image>()->SetSpriteName("star");
    star->AddComponent<StencilMask>();
    SceneObject* dot = MakeRect("Dot", star, {0, 0}, {100, 100});
    dot->AddComponent<Image>()->SetColor(Color::Blue());
    Frame();
    // The frame into the stencil; the screen raised inside it, the circle lowered out of it;
    // the cover there; the shown star there and into the stencil; the dot inside all three;
    // the star out, the rest of the screen lowered again, the frame out.
    const std::vector<Step> expected = {{StencilWrite::Increment, 0}, {StencilWrite::Increment, 1},
                                        {StencilWrite::Decrement, 2}, {StencilWrite::None, 2},
                                        {StencilWrite::None, 2},      {StencilWrite::Increment, 2},
                                        {StencilWrite::None, 3},      {StencilWrite::Decrement, 3},
                                        {StencilWrite::Decrement, 2}, {StencilWrite::Decrement, 1}};
    EXPECT_EQ(StencilSteps(), expected);
    // Below the inverted mask hits are not held to its rectangle, only to the plain frame's.
    EXPECT_EQ(CanvasSystem::RaycastTop({250, 100})->GetName(), "Cover");
    EXPECT_EQ(CanvasSystem::RaycastTop({400, 400})->GetName(), "Cover") << "the hole is not cut out of hits";
    EXPECT_EQ(CanvasSystem::RaycastTop({900, 100}), nullptr) << "outside the frame";

    // Switched back to a plain mask, the hole shows the cover inside the circle only.
    inverted->SetInverted(false);
    Frame();
    EXPECT_EQ(StencilSteps()[1], (Step{StencilWrite::Increment, 1}));
    EXPECT_EQ(StencilSteps()[2], (Step{StencilWrite::None, 2}));
    EXPECT_EQ(CanvasSystem::RaycastTop({250, 100}), nullptr);
}

TEST_F(DrawTest, AFrameWhereNothingChangedQueuesTheSameQuadsAndAChangeShowsAtOnce) {
    SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {300, 300});
    auto* image = panel->AddComponent<Image>();
    SceneObject* label = MakeRect("Label", panel, {0, 0}, {300, 100});
    label->AddComponent<Text>()->SetText("Score");
    Frame();
    const auto first = DrawnColors();
    EXPECT_EQ(DrawnColors(), first);
    image->SetColor(Color::Green());
    EXPECT_EQ(DrawnColors().front(), Color::Green());
    panel->GetRectTransform()->SetAnchoredPosition(Vector2(500, 0));
    Frame();
    EXPECT_EQ(CanvasSystem::RaycastTop({250, 100}), nullptr);
    EXPECT_EQ(CanvasSystem::RaycastTop({600, 100}), image);
    panel->SetActive(false);
    EXPECT_TRUE(DrawnColors().empty());
}

TEST_F(DrawTest, AChangedPictureIsRedrawnInPlaceAndAChangedQuadCountRedrawsAll) {
    std::vector<Image*> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(MakeRect("Image", canvas, {100.0f * i, 0}, {80, 80})->AddComponent<Image>());
        images.back()->SetColor(Color::Red());
    }
    Frame();
    // One overlay across frames, as the renderer's.
    Overlay2D overlay;
    const auto frame = [&] {
        overlay.Clear();
        runtime.GetSystem<CanvasSystem>()->Draw(overlay);
        std::vector<Color> out;
        const auto& v = overlay.Vertices();
        for (std::size_t i = 0; i + 5 < v.size(); i += 6)
            out.push_back(Color::FromBytes(v[i].r, v[i].g, v[i].b, v[i].a));
        return out;
    };
    EXPECT_EQ(frame(), (std::vector<Color>{Color::Red(), Color::Red(), Color::Red()}));
    images[1]->SetColor(Color::Green());
    EXPECT_EQ(frame(), (std::vector<Color>{Color::Red(), Color::Green(), Color::Red()}));
    EXPECT_EQ(frame(), (std::vector<Color>{Color::Red(), Color::Green(), Color::Red()})) << "and kept";
    images[0]->SetType(ImageType::Filled);
    images[0]->SetFillAmount(0.0f);  // draws nothing now
    images[2]->SetColor(Color::Blue());
    EXPECT_EQ(frame(), (std::vector<Color>{Color::Green(), Color::Blue()}));
    images[0]->SetFillAmount(0.5f);
    EXPECT_EQ(frame(), (std::vector<Color>{Color::Red(), Color::Green(), Color::Blue()}));

    // A label no layout reads: a new text is a new picture, drawn the next frame.
    if (!FontLibrary::Shared().Available()) return;
    auto* label = MakeRect("Label", canvas, {0, 200}, {300, 60})->AddComponent<Text>();
    label->SetText("ab");
    EXPECT_EQ(frame().size(), 5u);
    label->SetText("abcd");
    EXPECT_EQ(frame().size(), 7u);
    const std::vector<OverlayVertex> before = overlay.Vertices();
    label->SetText("wxyz");  // as many quads: redrawn in place
    EXPECT_EQ(frame().size(), 7u);
    ASSERT_EQ(overlay.Vertices().size(), before.size());
    EXPECT_NE(overlay.Vertices().back().u, before.back().u) << "the glyphs of the new text";
}

TEST_F(DrawTest, TextOverflowModesWrapTruncateOrRunPastTheRectangle) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font available";
    SceneObject* box = MakeRect("Box", canvas, {100, 100}, {200, 40});
    auto* text = box->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("a sentence far too long for its box");
    struct Case {
        TextOverflow mode;
        bool clipped;
        int lines;
        bool ellipsis;
    };
    for (const Case& c :
         {Case{TextOverflow::Wrap, true, 0, false}, Case{TextOverflow::Truncate, true, 1, true},
          Case{TextOverflow::Overflow, false, 1, false}}) {
        text->SetOverflow(c.mode);
        Frame();
        const TextLayout& layout = text->LayoutFor(Vector2(200, 40), 1.0f);
        if (c.lines > 0) {
            EXPECT_EQ(layout.LineCount(), c.lines) << static_cast<int>(c.mode);
        } else {
            EXPECT_GT(layout.LineCount(), 1);
        }
        EXPECT_EQ(!layout.glyphs.empty() && layout.glyphs.back().codepoint == U'\u2026', c.ellipsis);
        Overlay2D overlay;
        runtime.GetSystem<CanvasSystem>()->Draw(overlay);
        ASSERT_FALSE(overlay.Batches().empty());
        for (const OverlayBatch& b : overlay.Batches()) {
            EXPECT_EQ(b.clipped, c.clipped) << static_cast<int>(c.mode);
            if (b.clipped) {
                EXPECT_EQ(b.clip, Rect(100, 100, 200, 40));
            }
        }
    }
}

}  // namespace
}  // namespace uitest
