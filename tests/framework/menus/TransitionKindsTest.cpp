/*
 * Plays transitions loaded from assets on one menu and reads the opacity, scale and position of
 * its body at chosen moments. The fixture creates the menu from a newly registered template and
 * shows it at once, so a test begins with a visible menu. Play sets a shared flag through the
 * callback, and the flag stays set until a test clears it. Time moves in steps made by hand, and
 * the game's time scale tells transitions on real time from those on game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixtures.h"
#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/Body.h"

namespace {

using namespace MenuFixtures;
using BrisvaneTools::Menus::Transitions::Transition;

class TransitionKindsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(LoadManager());
        manager->RegisterNewMenuTemplate(engine::Templates::Load("menus/MenuP.json"));
        menu = manager->CreateManagedMenu<MenuP>();
        ASSERT_TRUE(menu && menu->GetBody());
        menu->ShowImmediately();
        body = menu->GetBody();
    }
    void TearDown() override {
        // The time scale is global and would slow or stop later tests. TearDown also runs after a
        // failed assertion.
        engine::Time::SetTimeScale(1.0f);
        MenuTest::TearDown();
    }
    Transition* Load(const std::string& name) {
        return engine::Assets::Load<Transition>("menus/transitions/" + name + ".json");
    }
    // Plays `name` on the menu; `ended` turns true when it calls back.
    Transition* Play(const std::string& name) {
        Transition* t = Load(name);
        EXPECT_TRUE(t) << name;
        if (t) t->Play(*menu, [this] { ended = true; });
        return t;
    }
    // Frames of 0.1 s until `seconds` of real time have passed.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.6 s gives 6 steps even if the
        // product falls just short of 6.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) runtime.Step(0.1);
    }
    float Alpha() const { return body->Group()->GetAlpha(); }
    engine::Vector3 Scale() const { return body->GetTransform()->GetLocalScale(); }
    engine::Vector2 Position() const { return body->Frame()->GetAnchoredPosition(); }

    MenuP* menu = nullptr;
    BrisvaneTools::Menus::Body* body = nullptr;
    bool ended = false;
};

TEST_F(TransitionKindsTest, OpacityIsClampedWhereScaleOvershoots) {
    // The curve rises to 1.2 at half time: the fade holds its end value, the scale goes 20 % past.
    Play("FadeOvershoot");
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    Play("ScaleOvershoot");
    Run(0.5);
    EXPECT_NEAR(Scale().x, 1.2f, 1e-4f);
    // 0.5 + 0.6 = 1.1 s passes the end of the curve. The flag can come only from the scale, as the
    // second Play stopped the fade at half time.
    Run(0.6);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Scale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(TransitionKindsTest, ZeroLengthFadeEndsInsidePlay) {
    Play("FadeZero");
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(Alpha(), 0.75f);
}

TEST_F(TransitionKindsTest, MenuAnimationsRunOnRealTimeAndPausesOnGameTime) {
    engine::Time::SetTimeScale(0.0f);
    Play("FadeIn");
    Run(0.6);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    ended = false;
    Play("WaitHalf");
    // Real time moves on for 2 s while game time stands still, so the pause makes no progress.
    Run(2.0);
    EXPECT_FALSE(ended);
    engine::Time::SetTimeScale(1.0f);
    Run(0.6);
    EXPECT_TRUE(ended);
}

TEST_F(TransitionKindsTest, PopTracksKeepTheirOwnDelays) {
    Play("Pop");
    // Steps of 0.125 s add up exactly in binary. The scale has run 0.125 of its 0.3 s; at 0.375 s
    // the fade, 0.2 s long after a 0.2 s wait, stands at (0.375 - 0.2) / 0.2 = 0.875.
    runtime.Step(0.125);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // the fade waits 0.2 s
    EXPECT_NEAR(Scale().x, 0.125f / 0.3f, 1e-4f);
    runtime.Step(0.25);  // 0.375 s: the scale is done, the fade most of the way
    EXPECT_FALSE(ended);
    EXPECT_EQ(Scale(), (engine::Vector3{1, 1, 1}));
    EXPECT_NEAR(Alpha(), 0.875f, 1e-4f);
    runtime.Step(0.125);  // past the later track's end, 0.4 s
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TransitionKindsTest, MovesAreInFractionsOfTheBodySize) {
    Transition* move = Play("MoveUp");
    EXPECT_EQ(Position(), (engine::Vector2{0, -800}));
    Run(0.3);
    // 0.4 of the way is left after 0.3 s: -800 * 0.4 = -320.
    EXPECT_NEAR(Position().y, -800.0f * 0.4f, 1e-3f);
    move->SetToFrom(*menu);
    EXPECT_EQ(Position(), (engine::Vector2{0, -800}));
    Run(1.0);
    EXPECT_FALSE(ended);  // stopped by SetToFrom
    move->SetToTo(*menu);
    EXPECT_EQ(Position(), (engine::Vector2{0, 0}));

    Transition* both = Play("MoveAndFade");
    EXPECT_EQ(Position(), (engine::Vector2{400, 0}));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // The two parts have lengths of their own: after 0.2 s the fade is done while the move still
    // has 0.6 * 400 = 240 to go.
    Run(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_NEAR(Position().x, 400.0f * 0.6f, 1e-3f);
    both->SetToFrom(*menu);
    EXPECT_EQ(Position(), (engine::Vector2{400, 0}));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TransitionKindsTest, ASecondTransitionStopsTheFirstAndReleasesOneBlock) {
    bool firstEnded = false;
    manager->Block();
    manager->Block();
    Load("FadeIn")->Play(*menu, [&] { firstEnded = true; });
    Play("MoveUp");
    // Replacing the fade releases one block, as if its starter had taken it: 2 - 1 = 1.
    EXPECT_EQ(manager->BlockCount(), 1);
    Run(1.0);
    EXPECT_FALSE(firstEnded);
    EXPECT_TRUE(ended);
}

TEST_F(TransitionKindsTest, AnimateSetsTheParameterThenPausesOnGameTime) {
    Play("AnimateBool");
    auto* animator = menu->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetBool("Open"));
    Run(0.4);
    EXPECT_FALSE(ended);
    Run(0.2);
    EXPECT_TRUE(ended);

    // Without any animator it only pauses and calls back.
    engine::DestroyImmediate(*animator);
    ended = false;
    Play("AnimateBool");
    Run(0.6);
    EXPECT_TRUE(ended);
}

TEST_F(TransitionKindsTest, HiddenMenuIsBackInTheHideTransitionsStartLook) {
    menu->basics.TransitionOut = Load("FadeOut");
    menu->Hide();
    Run(0.2);
    EXPECT_LT(Alpha(), 1.0f);
    Run(0.4);
    EXPECT_EQ(menu->State(), Menu::States::Hidden);
    // Fully opaque though hidden: ShowImmediately plays no transition, so it relies on the hide
    // having put the opacity back.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    menu->ShowImmediately();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TransitionKindsTest, ImmediateHideLeavesTheBodyWhereTheStoppedTransitionWouldHave) {
    menu->basics.TransitionIn = Load("FadeIn");
    menu->basics.TransitionOut = Load("FadeOut");
    // SetUp left the menu shown, where Show would be ignored.
    menu->HideImmediately();
    menu->Show();
    Run(0.2);
    menu->HideImmediately();  // mid-show: the body takes the show's end look
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    menu->ShowImmediately();
    menu->Hide();
    Run(0.2);
    EXPECT_LT(Alpha(), 1.0f);
    menu->HideImmediately();  // mid-hide: back at the hide's start look
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Long enough for a transition that was not really stopped to change the opacity or the state
    // again.
    Run(1.0);
    EXPECT_EQ(menu->State(), Menu::States::Hidden);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

}  // namespace
