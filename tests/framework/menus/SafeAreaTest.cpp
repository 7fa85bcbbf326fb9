/*
 * Checks that a rectangle is fitted into the screen's safe area, above an ad banner where asked,
 * and that a full-screen element copies its canvas. The fixture sets up a tall screen, a canvas
 * and a listener that counts changes. Banner height and change event belong to the class, not to
 * one instance, so a new height reaches the enabled areas and is reset after a test. Requests take
 * effect when a frame is stepped.
 */
#include "framework/menus/utils/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectLayout.h"
#include "framework/menus/transitions/FullScreenUi.h"

namespace {

using BrisvaneTools::Menus::Transitions::FullScreenUi;
using BrisvaneTools::Menus::Utils::SafeArea;

// The phone of the example: 1080 x 2400 pixels, safe area (0, 80, 1080, 2240).
class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 2400);
        engine::Screen::SetSafeArea({0, 80, 1080, 2240});
        SafeArea::AdsHeightChanged(0.0f);
        engine::AddUiSystems(runtime);
        canvasObject = engine::CreateUiObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        listener = SafeArea::OnSafeAreaChanged().AddListener([this] { ++changes; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does; the reset
        // of the banner height after it no longer reaches the counter.
        SafeArea::OnSafeAreaChanged().RemoveListener(listener);
        SafeArea::AdsHeightChanged(0.0f);
        engine::Screen::ResetSafeArea();
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }
    SafeArea* MakeArea() {
        engine::SceneObject* o = engine::CreateUiObject("SafeArea", canvasObject->GetTransform());
        engine::RectTransform* rect = o->GetRectTransform();
        engine::RectLayout::StretchOverParent(*rect);
        rect->SetPivot({0, 0});
        return o->AddComponent<SafeArea>();
    }
    void Frame() { runtime.Step(1.0 / 60.0); }
    static engine::Rect Placed(SafeArea& area) {
        return engine::RectLayout::ScreenRect(*area.GetRectTransform());
    }

    engine::Runtime runtime;
    engine::SceneObject* canvasObject = nullptr;
    engine::ListenerId listener;
    int changes = 0;
};

struct BannerCase {
    bool usingAdsHeight;
    float banner;
    float bottom, top;
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAboveTheBanner) {
    // The top is 80 + 2240 = 2320 in each case. A banner of 150 lifts the bottom from 80 to 80 +
    // 150 = 230, but only where the area uses the ads height.
    const BannerCase cases[] = {
        {true, 150, 230, 2320},
        {false, 150, 80, 2320},
        {true, 0, 80, 2320},
    };
    for (const BannerCase& c : cases) {
        SafeArea* area = MakeArea();
        area->usingAdsHeight = c.usingAdsHeight;
        SafeArea::AdsHeightChanged(c.banner);
        Frame();
        const engine::Rect r = Placed(*area);
        EXPECT_FLOAT_EQ(r.x, 0) << c.banner;
        EXPECT_FLOAT_EQ(r.width, 1080) << c.banner;
        EXPECT_FLOAT_EQ(r.y, c.bottom) << c.usingAdsHeight << " " << c.banner;
        EXPECT_FLOAT_EQ(r.y + r.height, c.top) << c.usingAdsHeight << " " << c.banner;
        engine::DestroyImmediate(*area->GetSceneObject());
    }
}

TEST_F(SafeAreaTest, BannerChangesRefitEnabledInstancesAtTheEndOfTheFrame) {
    SafeArea* shown = MakeArea();
    SafeArea* hidden = MakeArea();
    Frame();
    // Disabled after its first fit, so it stays at 80 while the banner rises.
    hidden->SetEnabled(false);
    changes = 0;

    SafeArea::AdsHeightChanged(150);
    EXPECT_TRUE(shown->IsRefitPending());
    EXPECT_FALSE(hidden->IsRefitPending());
    // The request is only noted; the rectangle keeps its old place until the frame.
    EXPECT_FLOAT_EQ(Placed(*shown).y, 80);
    Frame();
    EXPECT_FLOAT_EQ(Placed(*shown).y, 230);
    EXPECT_FLOAT_EQ(Placed(*hidden).y, 80);
    EXPECT_EQ(changes, 1);

    // Enabled again: refits with the banner in force.
    hidden->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(Placed(*hidden).y, 230);

    SafeArea::AdsHeightChanged(0);
    Frame();
    EXPECT_FLOAT_EQ(Placed(*shown).y, 80);
    EXPECT_FLOAT_EQ(Placed(*hidden).y, 80);
}

TEST_F(SafeAreaTest, SeveralRequestsInOneFrameGiveOneRefit) {
    SafeArea* area = MakeArea();
    // Lets the fits caused by creating the area finish, so the count below starts from rest.
    Frame();
    Frame();
    changes = 0;
    area->OnRectSizeChanged();
    SafeArea::AdsHeightChanged(150);
    area->OnRectSizeChanged();
    Frame();
    Frame();
    // Three requests before the first frame end in one change, and the second frame shows that
    // none is left over.
    EXPECT_EQ(changes, 1);
}

TEST_F(SafeAreaTest, FullScreenUiFollowsTheCanvas) {
    engine::SceneObject* o = engine::CreateUiObject("Full", canvasObject->GetTransform());
    // A size unlike the canvas, so the equality below must come from the component.
    o->GetRectTransform()->SetSizeDelta({10, 10});
    o->AddComponent<FullScreenUi>();
    Frame();
    EXPECT_EQ(o->GetRectTransform()->GetSizeDelta(), canvasObject->GetRectTransform()->GetSizeDelta());
    EXPECT_EQ(o->GetTransform()->GetPosition(), canvasObject->GetTransform()->GetPosition());
}

}  // namespace
