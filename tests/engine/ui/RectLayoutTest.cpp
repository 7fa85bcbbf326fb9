// Rectangles from anchors, pivot, anchored position and size; canvas scaling; size-change
// notifications.
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// Checks layout by building small canvases, stepping the runtime and comparing the result with
// numbers worked out by hand. ScreenRect gives pixels from the lower-left corner with y upwards,
// while positions and sizes are set in canvas units; the two agree until a scaler changes the
// scale. After a change to the screen or to a transform, the tests run a frame before they read
// the layout again. One test checks the scale-factor arithmetic with no canvas at all, and the
// last one counts size notifications.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect on1080x2400;
    Rect on720x1280;
};

class RectLayoutTest : public UiScene {};

TEST_F(RectLayoutTest, AnchorsAndPivotPlaceRectanglesOnTheScreenAndFollowAResize) {
    // A rectangle's size is the anchor span in the parent plus sizeDelta, and its pivot sits at
    // the same fraction of the anchor span, moved by anchoredPosition. Take the last case at 1080
    // wide: the span is 540, so the width is 540 - 20 = 520. The pivot lies at 0.25 * 540 + 10 =
    // 145, which puts the left edge at 145 - 0.25 * 520 = 15.
    const RectCase cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         Rect(440, 1150, 200, 100),
         Rect(260, 590, 200, 100)},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         Rect(0, 0, 1080, 2400),
         Rect(0, 0, 720, 1280)},
        {"top bar with margins",
         {0, 1},
         {1, 1},
         {0.5f, 1.0f},
         {0, -20},
         {-40, 150},
         Rect(20, 2230, 1040, 150),
         Rect(20, 1110, 680, 150)},
        {"lower-right corner, pivot there",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 30},
         {300, 120},
         Rect(770, 30, 300, 120),
         Rect(410, 30, 300, 120)},
        {"left half, pivot off-centre",
         {0, 0},
         {0.5f, 1},
         {0.25f, 0.5f},
         {10, 0},
         {-20, -100},
         Rect(15, 50, 520, 2300),
         Rect(15, 50, 340, 1180)},
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    std::vector<RectTransform*> rects;
    for (const RectCase& c : cases) {
        SceneObject* o = CreateUiObject(c.name, canvas->GetTransform());
        RectLayout::Set(*o->GetRectTransform(), c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                        c.sizeDelta);
        // Pushed in the order of the cases, so one index pairs a rectangle with its expectations
        // below.
        rects.push_back(o->GetRectTransform());
    }
    Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(RectLayout::ScreenRect(*rects[i]), cases[i].on1080x2400);
    }
    // The same objects live through the resize with no value set again. The top bar keeps its
    // margins of 20 and narrows from 1040 to 680.
    Screen::SetSize(720, 1280);
    Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(RectLayout::ScreenRect(*rects[i]), cases[i].on720x1280);
    }
}

TEST_F(RectLayoutTest, NestedRectanglesAndAMoveThroughTheTransformKeepTheirPlace) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {100, 200}, {400, 400});
    SceneObject* child = CreateUiObject("Child", panel->GetTransform());
    RectLayout::StretchOverParent(*child->GetRectTransform());
    // Moves the lower-left corner alone; the upper-right one stays on the panel's, so the child
    // shrinks from 400 to 390 each way.
    child->GetRectTransform()->SetOffsetMin(Vector2(10, 10));
    Frame();
    EXPECT_EQ(RectLayout::ScreenRect(*child->GetRectTransform()), Rect(110, 210, 390, 390));

    // Code that places an element by its world position (a hand following a finger).
    panel->GetTransform()->SetPosition(Vector3(600, 900, 0));
    Frame();
    EXPECT_EQ(RectLayout::ScreenRect(*panel->GetRectTransform()), Rect(600, 900, 400, 400));
    // The world move is carried back into the anchored position. The panel's anchors and pivot are
    // all at (0, 0), so both positions have the same numbers.
    EXPECT_EQ(panel->GetRectTransform()->GetAnchoredPosition(), Vector2(600, 900));
    EXPECT_EQ(RectLayout::ScreenRect(*child->GetRectTransform()), Rect(610, 910, 390, 390));
}

TEST(CanvasScalerMaths, ScaleFactorForEachMode) {
    struct Case {
        const char* name;
        ScaleMode mode;
        ScreenMatchMode match;
        // 0 takes the width ratio, 1 the height ratio, and a value between them leans towards one.
        // Expand takes the smaller ratio and Shrink the larger: both pass 0.5 here and still
        // expect a pure ratio.
        float matchWidthOrHeight;
        // Matters to the physical-size mode, which counts 72 points to the inch: 144 / 72 = 2. A
        // density of 0 means unknown and is taken as 96.
        float dpi;
        float expected;
    };
    // Reference 946 x 2048 on a 1080 x 2400 screen: width ratio 1.14165, height ratio 1.17188.
    const Case cases[] = {
        {"match width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0,
         1.141649f},
        {"lean to height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.75f, 0,
         1.164233f},
        {"match height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0,
         1.171875f},
        {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.5f, 0, 1.141649f},
        {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.5f, 0, 1.171875f},
        {"constant pixels", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 0, 1.0f},
        {"physical points at 144 dpi", ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight,
         0, 144, 2.0f},
        {"physical points, density unknown", ScaleMode::ConstantPhysicalSize,
         ScreenMatchMode::MatchWidthOrHeight, 0, 0, 96.0f / 72.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.SetScaleMode(c.mode);
        scaler.SetReferenceResolution(Vector2(946, 2048));
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
        // Screen size and density come in as arguments, so the scaler works here without a canvas
        // or a runtime.
        EXPECT_NEAR(scaler.ComputeScaleFactor(Vector2(1080, 2400), c.dpi), c.expected, 1e-4f);
    }
}

TEST_F(RectLayoutTest, ScalerSizesTheCanvasInReferenceUnits) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(540, 1200));
    scaler->SetMatchWidthOrHeight(1.0f);
    SceneObject* box = CreateUiObject("Box", canvas->GetTransform());
    RectLayout::Set(*box->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Frame();
    // Matching the height gives a scale of 2400 / 1200 = 2, so the canvas is 1080 / 2 = 540 units
    // wide.
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(540, 1200));
    // 100 units become 200 pixels around the screen centre (540, 1200), hence the corner at (440,
    // 1100).
    EXPECT_EQ(RectLayout::ScreenRect(*box->GetRectTransform()), Rect(440, 1100, 200, 200));
}

TEST_F(RectLayoutTest, SafeAreaRefitPlacesAStretchedRectangleOverTheSafePart) {
    // What a safe-area refit does on a 1080 x 2400 phone with a 150-pixel banner: the lower-left
    // offset and the size difference to the parent from the safe area (0, 80, 1080, 2240).
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* safe = CreateUiObject("SafeArea", canvas->GetTransform());
    RectTransform& rect = *safe->GetRectTransform();
    RectLayout::StretchOverParent(rect);
    // With the pivot in the lower-left corner, the later change of size leaves that corner where
    // the offset put it.
    rect.SetPivot(Vector2(0, 0));
    Frame();
    const Vector2 parent = rect.GetParentSize();
    // The size difference below is taken from this value, so a wrong parent size stops the test
    // here.
    ASSERT_EQ(parent, Vector2(1080, 2400));
    // The banner raises the bottom edge and takes the same 150 off the height, so the top edge
    // stays at 2320.
    const Rect r(0, 80 + 150, 1080, 2240 - 150);
    rect.SetOffsetMin(Vector2(r.x, r.y));
    // The anchors span the whole parent, so the size delta is a difference and not a size: 2090 -
    // 2400 = -310 in height.
    rect.SetSizeDelta(Vector2(r.width - parent.x, r.height - parent.y));
    Frame();
    EXPECT_EQ(RectLayout::ScreenRect(rect), Rect(0, 230, 1080, 2090));
}

class SizeWatcher : public Behaviour {
public:
    int changes = 0;
    void OnRectSizeChanged() override { ++changes; }
};

TEST_F(RectLayoutTest, BehavioursHearOfSizeChangesOnlyWhenTheSizeChanges) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* stretched = CreateUiObject("Stretched", canvas->GetTransform());
    RectLayout::StretchOverParent(*stretched->GetRectTransform());
    auto* watcher = stretched->AddComponent<SizeWatcher>();
    // Settles the first layout, which must not count as a change of size.
    Frames(2);
    EXPECT_EQ(watcher->changes, 0);
    stretched->GetTransform()->SetPosition(Vector3(5, 5, 0));  // moves, same size
    Frame();
    EXPECT_EQ(watcher->changes, 0);
    Screen::SetSize(1080, 2000);
    Frames(2);
    // Two frames have run since the resize, but the new height is reported once and not per frame.
    EXPECT_EQ(watcher->changes, 1);
}

}  // namespace
}  // namespace uitest
