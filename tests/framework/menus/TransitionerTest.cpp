/*
 * Closes the screen behind a cover and opens it again, by a colour fade or by a sprite-shaped
 * opening that shrinks and grows, and checks opacity, input, callbacks and the hiding of menus. A
 * test instantiates a transitioner from a template, with or without the start-up cover, and steps
 * time by hand. The end of a close runs its callback, then the OnClosed listener, then hides the
 * menus unless that is switched off. A newer request replaces the running one and drops its
 * callback. The transitioner made last is the shared instance.
 */
#include "framework/menus/transitions/Transitioner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MenuFixtures.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/reflect/ObjectAccess.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/menus/transitions/UiFader.h"
#include "framework/menus/transitions/UiSizeAnimator.h"

namespace {

using namespace MenuFixtures;
using BrisvaneTools::Menus::Transitions::Transitioner;
using BrisvaneTools::Menus::Transitions::UiFader;
using BrisvaneTools::Menus::Transitions::UiSizeAnimator;
using Steps = std::vector<std::string>;

class TransitionerTest : public MenuTest {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        MenuTest::TearDown();
    }
    // A transitioner from its template; `startClosed` false switches the start-up cover off.
    Transitioner* LoadTransitioner(bool startClosed = true) {
        engine::SceneObject* t =
            engine::Templates::Load(startClosed ? "menus/Transitioner.json" : "menus/TransitionerOpen.json");
        if (!t) return nullptr;
        transitioner = engine::Instantiate(*t)->GetComponent<Transitioner>();
        return transitioner;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) runtime.Step(0.1);
    }
    // Two opacities: the transitioner's own group switches at once, to 1 when a close begins and
    // to 0 once open, while the fader's group carries the gradual change.
    float CoverAlpha() { return transitioner->Group()->GetAlpha(); }
    float FaderAlpha() { return transitioner->Fader()->Group()->GetAlpha(); }
    bool FaderOn() { return transitioner->Fader()->GetSceneObject()->IsActiveSelf(); }

    Transitioner* transitioner = nullptr;
};

TEST_F(TransitionerTest, StartsCoveredAndOpensByItself) {
    ASSERT_TRUE(LoadTransitioner());
    EXPECT_EQ(Transitioner::Instance(), transitioner);
    EXPECT_EQ(transitioner->GetSceneObject()->GetScene(), &runtime.GetPersistentScene());
    // The covers took the transitioner's colour.
    EXPECT_EQ(transitioner->Fader()->GetComponent<engine::Image>()->GetColor(),
              (engine::Color{0.1f, 0.2f, 0.3f, 1}));

    runtime.Step(0.1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_TRUE(transitioner->Group()->GetBlocksRaycasts());
    EXPECT_TRUE(FaderOn());
    EXPECT_FLOAT_EQ(FaderAlpha(), 1.0f);

    // 0.5 s of game time before the opening, then 0.5 s of opening.
    Run(0.3);
    EXPECT_FALSE(transitioner->Fader()->IsRunning());
    Run(0.2);
    EXPECT_TRUE(transitioner->Fader()->IsRunning());
    Run(0.2);
    // Two steps into the 0.5 s opening: 1 - 0.2 / 0.5 = 0.6. The step that ended the wait adds
    // nothing to the fade.
    EXPECT_NEAR(FaderAlpha(), 0.6f, 1e-4f);
    Run(0.4);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_FALSE(transitioner->Group()->GetBlocksRaycasts());
    EXPECT_FALSE(FaderOn());
}

TEST_F(TransitionerTest, WithoutTheStartUpCoverNothingHappens) {
    ASSERT_TRUE(LoadTransitioner(false));
    // Longer than the 0.5 s wait and 0.5 s opening of a covered start, so a late opening would
    // have begun by now.
    Run(1.5);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_FALSE(FaderOn());
    EXPECT_FALSE(transitioner->Fader()->IsRunning());
}

TEST_F(TransitionerTest, ClosedRunsTheCallbackThenTheListenerThenHidesEveryMenu) {
    ASSERT_TRUE(LoadManager());
    ASSERT_TRUE(LoadTransitioner(false));
    Steps steps;
    transitioner->OnClosed = [&] { steps.push_back("OnClosed"); };
    Menu* a = Registered<MenuA>();
    // Writes down A's state at the moment of the callback, so a hide that came too early would
    // change the text.
    transitioner->Close([&] { steps.push_back("onEnd " + std::to_string(static_cast<int>(a->State()))); });
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    Run(0.3);
    EXPECT_TRUE(steps.empty());
    EXPECT_NEAR(FaderAlpha(), 0.6f, 1e-4f);
    Run(0.3);
    EXPECT_EQ(steps, (Steps{"onEnd 3", "OnClosed"}));
    EXPECT_EQ(a->State(), Menu::States::Hidden);
    EXPECT_FLOAT_EQ(FaderAlpha(), 1.0f);

    // Opening hands input back.
    bool opened = false;
    transitioner->Open([&] { opened = true; });
    Run(0.6);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(transitioner->Group()->GetBlocksRaycasts());
}

TEST_F(TransitionerTest, MenusStayWhenHidingOnCloseIsOff) {
    ASSERT_TRUE(LoadManager());
    ASSERT_TRUE(LoadTransitioner(false));
    // The template hides menus on close, as the test above shows, so the field is switched off
    // through reflection.
    engine::SetField(*transitioner, "_hideAllMenusOnClosed", engine::Value(false));
    transitioner->Close({});
    Run(0.6);
    EXPECT_EQ(Registered<MenuA>()->State(), Menu::States::Shown);
}

TEST_F(TransitionerTest, WhileCoveredOnlyTheCoverTakesTaps) {
    ASSERT_TRUE(LoadManager());
    ASSERT_TRUE(LoadTransitioner(false));
    // Menu B is put up so that a click could reach it and be journaled. One click comes right
    // after Close, before a frame has passed, and one in the middle of the fade.
    Registered<MenuB>()->ShowImmediately();
    transitioner->Close({});
    auto* events = engine::EventSystem::Current();
    events->InjectClick({225, 450});
    Run(0.3);
    events->InjectClick({225, 450});
    Run(0.5);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B click"), 0);
}

TEST_F(TransitionerTest, TheNewerRequestWinsAndTheOlderCallbackIsDropped) {
    ASSERT_TRUE(LoadTransitioner(false));
    int closes = 0, opens = 0;
    transitioner->Close([&] { ++closes; });
    Run(0.2);
    // The fade starts again from fully covered and goes out.
    transitioner->Open([&] { ++opens; });
    // The close had brought the fader to 0.2 / 0.5 = 0.4, so 1 shows a fresh start, not a
    // turn-back from there.
    EXPECT_FLOAT_EQ(FaderAlpha(), 1.0f);
    Run(0.6);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 0);

    transitioner->Close([&] { ++closes; });
    Run(0.6);
    transitioner->Open([&] { ++opens; });
    Run(0.2);
    // Adding 10 tells this callback from the earlier ones: 1 + 10 = 11 at the end, where a stale
    // one run again would give 12 or 21.
    transitioner->Close([&] { closes += 10; });
    Run(0.6);
    transitioner->Close({});  // a later close must not find the first callback either
    Run(0.6);
    EXPECT_EQ(closes, 11);
    EXPECT_EQ(opens, 1);
}

TEST_F(TransitionerTest, UnknownModeLogsAndFades) {
    ASSERT_TRUE(LoadTransitioner(false));
    // A value outside the enum. The capture starts after SetMode, so the error checked below is
    // logged by Close.
    transitioner->SetMode(static_cast<Transitioner::EMode>(7));
    engine::LogCapture log;
    bool closed = false, opened = false;
    transitioner->Close([&] { closed = true; });
    EXPECT_TRUE(
        log.Contains("Transitioner mode 7 is unknown, using the colour fade!", engine::LogKind::Error));
    Run(0.6);
    transitioner->Open([&] { opened = true; });
    Run(0.6);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(opened);
}

TEST_F(TransitionerTest, SpriteMaskShrinksAndGrowsTheOpeningOnRealTime) {
    ASSERT_TRUE(LoadTransitioner(false));
    transitioner->SetMode(Transitioner::EMode::SpriteMask);
    // Game time stands still, so the changes below can come only from real time.
    engine::Time::SetTimeScale(0.0f);
    UiSizeAnimator* opening = transitioner->SizeAnimator();
    auto size = [&] { return opening->Frame()->GetSizeDelta(); };
    bool closed = false;
    transitioner->Close([&] { closed = true; });
    EXPECT_FALSE(FaderOn());
    EXPECT_TRUE(opening->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(size(), (engine::Vector2{3000, 3000}));
    Run(0.2);
    // 0.2 s of 0.5 s leaves 3000 * (1 - 0.4) = 1800.
    EXPECT_NEAR(size().x, 1800.0f, 1e-2f);
    Run(0.4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(size(), (engine::Vector2{0, 0}));
    EXPECT_EQ(opening->GetComponent<engine::Image>()->GetSpriteName(), "star");

    transitioner->Open({});
    Run(0.6);
    EXPECT_FALSE(opening->GetSceneObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
}

TEST_F(TransitionerTest, TheStarLookCoversOutsideTheOpeningAndRunsTheCallbacks) {
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    engine::SceneObject* t = engine::Templates::Load("templates/menus/demo/TransitionerSprite.json");
    ASSERT_TRUE(t);
    transitioner = engine::Instantiate(*t)->GetComponent<Transitioner>();
    UiSizeAnimator* opening = transitioner->SizeAnimator();
    ASSERT_TRUE(opening);
    const engine::Graphic* star = opening->GetComponent<engine::Image>();
    const auto images = opening->GetSceneObject()->GetComponentsInChildren<engine::Image>(true);
    // images[1] is read next, so the count is checked first. The star's own image comes before
    // that of the cover below it.
    ASSERT_EQ(images.size(), 2u);
    const engine::Graphic* cover = images[1];
    ASSERT_EQ(images[0], star);
    // The opening's place in the frame's draw list: the cover drawn outside the star's hole.
    auto hole = [&]() -> std::optional<engine::UiDrawItem> {
        const auto& items = engine::CanvasSystem::DrawList();
        // Finds where the star's mask begins, then expects the cover and the end of the mask right
        // after it. The mask is inverted, so the cover is drawn outside the star and a wider star
        // shows more of the screen. No result means that the star is not drawn, as after opening.
        auto begin = std::find_if(items.begin(), items.end(), [&](const engine::UiDrawItem& i) {
            return i.kind == engine::UiDrawKind::MaskBegin && i.graphic == star;
        });
        // The two items after the first are read below, so a shorter list counts as no hole.
        if (begin == items.end() || begin + 2 >= items.end()) return std::nullopt;
        EXPECT_TRUE(begin->inverted);
        EXPECT_EQ(begin[1].graphic, cover);
        EXPECT_EQ(begin[2].kind, engine::UiDrawKind::MaskEnd);
        return *begin;
    };

    runtime.Step(0.1);
    ASSERT_TRUE(hole());
    EXPECT_FLOAT_EQ(hole()->screen.width, 0.0f) << "covered at start: no hole";
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    Run(1.2);  // opens by itself
    EXPECT_FALSE(hole());
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);

    bool closed = false, opened = false;
    transitioner->Close([&] { closed = true; });
    Run(0.2);
    ASSERT_TRUE(hole());
    EXPECT_GT(hole()->screen.width, 0.0f);
    EXPECT_LT(hole()->screen.width, 6000.0f);
    EXPECT_FALSE(closed);
    Run(0.4);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(hole()->screen.width, 0.0f);
    transitioner->Open([&] { opened = true; });
    Run(0.3);
    EXPECT_FALSE(opened);
    Run(0.4);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(opening->GetSceneObject()->IsActiveSelf());
}

TEST_F(TransitionerTest, ALaterTransitionerTakesTheInstance) {
    Transitioner* first = LoadTransitioner(false);
    Transitioner* second = LoadTransitioner(false);
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(Transitioner::Instance(), second);
    // A Ref reads as empty once its object is destroyed. The frames give a delayed destruction
    // time to happen, so the first transitioner is seen to live on although it is no longer the
    // instance.
    engine::Ref<Transitioner> kept(first);
    Run(0.2);
    EXPECT_TRUE(kept);
}

}  // namespace
