// Rewarded buttons against the controller with a scripted SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "framework/ads/ButtonYesNoRewarded.h"
#include "framework/ads/RewardedButtonSwitchSprite.h"
#include "tests/framework/ads/AdvertisementTestSupport.h"

namespace RB = BrisvaneTools::VuroManager::Advertisements::RewardedButtons;
using BrisvaneTools::VuroManager::Advertisement;

namespace {

// These tests play a scripted SDK through the controller and check what a rewarded button does in
// response. The fixture starts the controller, MakeButton builds a fully wired button, and
// SetAvailable changes the SDK's answer and runs time on until the controller reports it. Clicks
// are recorded through the button's own listeners, so their order can be compared. Looks, spin and
// ring are read back from the scene objects. The yes/no panel is built by hand in its own test and
// needs no video.
class RewardedButtonsTest : public AdvertisementFixture {
protected:
    void SetUp() override {
        AdvertisementFixture::SetUp();
        Start({}, [](Advertisement& a) {
            a.m_showBannerAtStart = false;
            a.m_autoAdsEnable = false;
        });
        Run(0.25);
    }

    // A button with its icon and ring, enabled after `configure`.
    template <class Configure>
    RB::RewardedButtonSwitchSprite* MakeButton(Configure configure) {
        engine::SceneObject* root = engine::CreateUiObject("Rewarded");
        // Inactive while it is assembled, so the button is first enabled at the SetActive(true)
        // below, with its references, sprites and the caller's settings already in place.
        root->SetActive(false);
        auto* b = root->AddComponent<RB::RewardedButtonSwitchSprite>();
        b->button = root->AddComponent<engine::Button>();
        b->image = engine::CreateUiObject("Icon", root->GetTransform())->AddComponent<engine::Image>();
        b->imageProgression =
            engine::CreateUiObject("Ring", root->GetTransform())->AddComponent<engine::Image>();
        b->spriteVideoAvailable = engine::SpriteByName("coin");
        b->spriteVideoNotAvailable = engine::SpriteByName("lock");
        b->OnClickBeforeRewarded.AddListener([this] { clicks.push_back("before"); });
        b->OnClickAfterRewarded.AddListener(
            [this](bool r) { clicks.push_back(r ? "after true" : "after false"); });
        configure(*b);
        root->SetActive(true);
        return b;
    }
    RB::RewardedButtonSwitchSprite* MakeButton() {
        return MakeButton([](RB::RewardedButtonSwitchSprite&) {});
    }
    // A failed assertion here leaves only this helper; the calling test carries on.
    void SetAvailable(bool available) {
        sdk->rewardedAvailable = available;
        Run(2.25);
        ASSERT_EQ(ads->IsRewardedVideoAvailable(), available);
    }
    static float IconAngle(const RB::RewardedButtonSwitchSprite& b) {
        return b.image.Get()->GetTransform()->GetLocalRotation().EulerAngles().z;
    }

    // Shared by the buttons one test makes, in call order, so a test that makes several clears it
    // between them.
    std::vector<std::string> clicks;
};

TEST_F(RewardedButtonsTest, ClickFlow) {
    struct Case {
        const char* what;
        bool available;
        bool forwards;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"no video: the before list and nothing else", false, false, {"before"}},
        {"a video: before, then after with the controller's false", true, false, {"before", "after false"}},
        {"a forwarded video watched to the end", true, true, {"before", "after true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the button is made, so the button is enabled with the right availability.
        SetAvailable(c.available);
        sdk->forwards = c.forwards;
        sdk->requests.clear();
        clicks.clear();
        RB::RewardedButtonSwitchSprite* b = MakeButton();
        b->OnClick();
        EXPECT_EQ(clicks, c.clicks);
        // Only a forwarded request is counted: with a video but no forwarding, true && false gives
        // 0, although the after listener has still run with false.
        EXPECT_EQ(sdk->requests.size(), c.available && c.forwards ? 1u : 0u);
        if (c.forwards) {
            EXPECT_EQ(sdk->notices.back(), "Undefined") << "the default placement";
        }
    }
}

TEST_F(RewardedButtonsTest, LookFollowsAvailabilityOnlyWhileEnabled) {
    RB::RewardedButtonSwitchSprite* b = MakeButton();
    engine::Image* icon = b->image.Get();
    EXPECT_EQ(icon->GetSpriteName(), "lock");
    EXPECT_FALSE(b->button.Get()->GetInteractable());
    SetAvailable(true);
    EXPECT_EQ(icon->GetSpriteName(), "coin");
    EXPECT_TRUE(b->button.Get()->GetInteractable());

    b->SetEnabled(false);
    SetAvailable(false);
    EXPECT_EQ(icon->GetSpriteName(), "coin") << "a disabled button does not follow";
    b->SetEnabled(true);
    EXPECT_EQ(icon->GetSpriteName(), "lock") << "enabling re-applies the look";
    // Two enables with a disable between them leave one subscription, not two; deactivating the
    // object then drops it.
    EXPECT_EQ(ads->OnRewardedVideoAvailable.Count(), 1u);
    b->GetSceneObject()->SetActive(false);
    EXPECT_EQ(ads->OnRewardedVideoAvailable.Count(), 0u);
}

// Both lists fit a turn of 22.5 degrees per sample, rounded down to a multiple of 45. Rightwards,
// sample 1 is 22.5 and shows 0; leftwards it is -22.5, which rounds down to -45 and shows 315.
// That is why the left list changes one sample earlier.
TEST_F(RewardedButtonsTest, SteppedSpin) {
    struct Case {
        RB::RotationDirections direction;
        std::vector<float> angles;  // every 1/16 s from the start
    };
    const Case cases[] = {
        {RB::RotationDirections::Right,
         {0, 0, 45, 45, 90, 90, 135, 135, 180, 180, 225, 225, 270, 270, 315, 315, 0, 0, 45}},
        {RB::RotationDirections::Left,
         {0, 315, 315, 270, 270, 225, 225, 180, 180, 135, 135, 90, 90, 45, 45, 0, 0, 315, 315}},
    };
    for (const Case& c : cases) {
        RB::RewardedButtonSwitchSprite* b = MakeButton([&](RB::RewardedButtonSwitchSprite& s) {
            s.rotateVideoNotAvailable = true;
            s.rotationDirection = c.direction;
        });
        std::vector<float> angles;
        // The angle is read before each step, so the first entry is the look at the moment of
        // enabling.
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            angles.push_back(std::round(IconAngle(*b)));
            // An angle a hair below 360 rounds to 360, which is the same position as the 0 in the
            // lists.
            if (angles.back() == 360.0f) angles.back() = 0.0f;
            Runtime().Step(1.0 / 16.0);
        }
        EXPECT_EQ(angles, c.angles);
        SetAvailable(true);
        EXPECT_FALSE(b->rotateTweener.IsActive());
        EXPECT_EQ(IconAngle(*b), 0.0f) << "the available look stands upright";
        // The next case needs the unavailable look again for its spin to start, and the old button
        // is switched off before the new one is made.
        SetAvailable(false);
        b->GetSceneObject()->SetActive(false);
    }
}

TEST_F(RewardedButtonsTest, ProgressRing) {
    RB::RewardedButtonSwitchSprite* b = MakeButton([](RB::RewardedButtonSwitchSprite& s) {
        s.autoProgression = true;
        s.autoProgressionDuration = 2.0f;
    });
    engine::Image* ring = b->imageProgression.Get();
    EXPECT_TRUE(ring->GetSceneObject()->IsActiveSelf());
    Run(1.0);
    // Half of the two seconds has gone, so 1 - 1/2 is left.
    EXPECT_NEAR(ring->GetFillAmount(), 0.5f, 1e-4f);
    b->SetEnabled(false);
    Run(0.5);
    EXPECT_NEAR(ring->GetFillAmount(), 0.5f, 1e-4f) << "disabling stops the drain";
    b->SetEnabled(true);
    EXPECT_EQ(ring->GetFillAmount(), 1.0f) << "each enable refills";
    // Runs past the two seconds: the ring stops at exactly 0.
    Run(2.25);
    EXPECT_EQ(ring->GetFillAmount(), 0.0f);

    RB::RewardedButtonSwitchSprite* plain = MakeButton();
    // Shown by hand first, as the hiding checked below would prove nothing on a ring that was
    // never visible.
    plain->ShowProgression();
    EXPECT_TRUE(plain->imageProgression.Get()->GetSceneObject()->IsActiveSelf());
    plain->SetEnabled(false);
    plain->SetEnabled(true);
    EXPECT_FALSE(plain->imageProgression.Get()->GetSceneObject()->IsActiveSelf()) << "re-enabling hides it";
}

// The delay and the fade use different clocks: the button accepts clicks once the real-time delay
// is over, while its alpha waits for game time to move.
TEST_F(RewardedButtonsTest, NoButtonAppearsAfterRealTimeEvenWhenPaused) {
    engine::SceneObject* panel = engine::CreateUiObject("YesNo");
    panel->SetActive(false);
    auto* yesNo = panel->AddComponent<RB::ButtonYesNoRewarded>();
    auto* group = engine::CreateUiObject("No", panel->GetTransform())->AddComponent<engine::CanvasGroup>();
    yesNo->noButtonGroup = group;
    yesNo->noButtonDelay = 1.0f;
    std::vector<std::string> events;
    yesNo->OnNo.AddListener([&] { events.push_back("no"); });
    yesNo->OnYesBeforeRewarded.AddListener([&] { events.push_back("yes"); });
    yesNo->OnYesAfterRewarded.AddListener([&](bool r) { events.push_back(r ? "reward" : "no reward"); });

    // Stopped before the panel is activated, so the whole delay passes while paused.
    engine::Time::SetTimeScale(0.0f);
    panel->SetActive(true);
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FALSE(group->GetBlocksRaycasts());
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    Run(0.75);
    EXPECT_FALSE(group->IsInteractable());
    // 0.75 + 0.5 = 1.25 s of real time, past the 1 s delay.
    Run(0.5);
    EXPECT_TRUE(group->IsInteractable());
    EXPECT_TRUE(group->GetBlocksRaycasts());
    EXPECT_EQ(group->GetAlpha(), 0.0f) << "the fade follows game time";
    // Lets the fade run, and also restores the global scale for later tests.
    engine::Time::SetTimeScale(1.0f);
    Run(0.5);
    EXPECT_EQ(group->GetAlpha(), 1.0f);

    yesNo->OnClickNo();
    yesNo->OnClickYesBeforeRewarded();
    yesNo->OnClickYesAfterRewarded(true);
    EXPECT_EQ(events, (std::vector<std::string>{"no", "yes", "reward"}));
}

}  // namespace
