// The advertisement controller on a manual clock with a scripted SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/ads/LoadingAdsBackground.h"
#include "framework/core/extensions/Device.h"
#include "tests/framework/ads/AdvertisementTestSupport.h"

using BrisvaneTools::VuroManager::Advertisement;

namespace {

using Times = std::vector<float>;

// The tests script the SDK, start a fresh controller through the fixture, step frames of a quarter
// second and compare what the controller asked for and when. Countdown times come from the
// recorded links and request times from RunNoting, both as absolute game time; subtracting m_start
// makes them relative to the controller's start. The scripted SDK outlives each Start within a
// test, so its settings and counters carry over unless a test resets them.
class AdvertisementTest : public AdvertisementFixture {
protected:
    // Game seconds since Initialize of each countdown and each request.
    Times CountdownsSinceStart() const {
        Times t;
        for (float at : record.countdownTimes) t.push_back(at - m_start);
        return t;
    }
    Times RequestsSinceStart() const {
        Times t;
        for (float at : m_requestTimes) t.push_back(at - m_start);
        return t;
    }
    // Runs frames of 0.25 s, noting the game time of each new request.
    void RunNoting(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.25) {
            // The request list is not cleared between cases, so new requests are recognised by
            // growth during this frame.
            const std::size_t before = sdk->requests.size();
            Runtime().Step(0.25);
            // The controller sets m_lastAdsAt when it starts, in the first frame. It is copied
            // once, while m_start is still negative, because later requests and a regained focus
            // move m_lastAdsAt.
            if (m_start < 0.0f) m_start = Advertisement::m_lastAdsAt;
            for (std::size_t i = before; i < sdk->requests.size(); ++i) {
                // Read after the step, the game time is still that of the frame just run, so a
                // request and a countdown of the same frame get equal times.
                m_requestTimes.push_back(static_cast<float>(engine::Time::GameTime()));
            }
        }
    }
    // Call before starting another controller in the same test; otherwise m_start would still hold
    // the previous controller's start and shift all times.
    void Reset() {
        record = {};
        m_requestTimes.clear();
        m_start = -1.0f;
    }

    Times m_requestTimes;
    float m_start = -1.0f;
};

// The waiting time is the larger of the game's interval and the SDK's delay, and the countdown
// comes 5.5 s before its end. For 30 and 45: 45 - 5.5 = 39.5, so the countdown falls in the frame
// at 39.75 and the request at 45.25. The next cycle counts from the request: with the defaults,
// 30.25 + 24.75 = 55.0 and 30.25 + 30.25 = 60.5.
TEST_F(AdvertisementTest, AutomaticInterstitialTiming) {
    struct Case {
        const char* what;
        int every;
        int delay;
        bool preview;
        Times countdowns;
        Times requests;
    };
    // 0.25-second frames: "first frame after 24.5 s" is 24.75, and so on.
    const Case cases[] = {
        {"defaults: countdown after 24.5 s, request after 30, again 24.5 s later",
         30,
         30,
         true,
         {24.75f, 55.0f},
         {30.25f, 60.5f}},
        {"the SDK's delay of 45 wins", 30, 45, true, {39.75f}, {45.25f}},
        {"an interval of 60 wins over the delay", 60, 30, true, {54.75f}, {60.25f}},
        {"no preview: no countdown, the request at the interval", 30, 30, false, {}, {30.25f, 60.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Start({.interstitialDelay = c.delay}, [&](Advertisement& a) {
            a.m_autoAdsEvery = c.every;
            a.m_autoAdsPreview = c.preview;
        });
        sdk->forwards = true;
        sdk->interstitialAvailable = true;
        // Eighty seconds hold two full cycles of 30 s but one of 45 or 60; the second countdown of
        // the 45 s case would come at 45.25 + 39.75 = 85.
        RunNoting(80.0);
        // Exact comparison works because multiples of 0.25 have no rounding error as floats.
        EXPECT_EQ(CountdownsSinceStart(), c.countdowns);
        EXPECT_EQ(RequestsSinceStart(), c.requests);
        for (int seconds : record.countdowns) EXPECT_EQ(seconds, 5);
        for (const std::string& r : sdk->requests) EXPECT_EQ(r, "interstitial AutoAds");
    }
}

// After 40 s both the countdown and the request are overdue, but each waits for an available
// interstitial. The first frame that has one triggers both, and the new cycle then keeps the
// remaining seconds quiet.
TEST_F(AdvertisementTest, LateAvailabilityGivesCountdownAndRequestInOneFrame) {
    Start();
    sdk->forwards = true;
    RunNoting(40.0);
    EXPECT_TRUE(sdk->requests.empty());
    sdk->interstitialAvailable = true;
    RunNoting(3.0);
    ASSERT_EQ(record.countdownTimes.size(), 1u);
    ASSERT_EQ(m_requestTimes.size(), 1u);
    EXPECT_EQ(record.countdownTimes[0], m_requestTimes[0]);
}

TEST_F(AdvertisementTest, WithoutForwardingTheRequestAnswersFalseAtOnceAndTheCycleGoesOn) {
    Start();
    sdk->interstitialAvailable = true;
    // Long enough for the request at 30.25, and well short of the next countdown at 55.
    RunNoting(31.0);
    EXPECT_TRUE(sdk->requests.empty()) << "nothing is asked of the SDK";
    // Both flags must be down again after the refused request, or the next cycle could not begin;
    // the moved m_lastAdsAt shows that the cycle restarted at 30.25.
    EXPECT_FALSE(ads->autoAdsDisplayed);
    EXPECT_FALSE(ads->m_isCountdownStarted);
    EXPECT_FLOAT_EQ(Advertisement::m_lastAdsAt - m_start, 30.25f);
}

TEST_F(AdvertisementTest, RegainingFocusPostponesByAFullInterval) {
    Start();
    sdk->forwards = true;
    sdk->interstitialAvailable = true;
    // At 29 s the countdown has already started and the request is little more than a second away,
    // so the postponement has to cancel a cycle in progress.
    RunNoting(29.0);
    Runtime().SetFocus(false);
    RunNoting(0.25);
    EXPECT_EQ(Advertisement::m_lastAdsAt, m_start) << "losing focus changes nothing";
    Runtime().SetFocus(true);
    RunNoting(0.25);
    const float focusAt = Advertisement::m_lastAdsAt;
    EXPECT_GT(focusAt, m_start);
    RunNoting(40.0);
    // Without the postponement there would be two requests by now, at 30.25 and 60.5.
    ASSERT_EQ(m_requestTimes.size(), 1u);
    EXPECT_EQ(m_requestTimes[0], focusAt + 30.25f);
}

// The controller compares each poll with the previous answer, starting from not available. The
// answers false, true, true, false therefore give one callback for each of the two changes.
TEST_F(AdvertisementTest, AvailabilityCallbacksOnlyOnChange) {
    Start();
    int available = 0;
    int notAvailable = 0;
    ads->OnRewardedVideoAvailable.Add([&] { ++available; });
    ads->OnRewardedVideoNotAvailable.Add([&] { ++notAvailable; });
    engine::LogCapture capture;
    Run(2.5);  // first poll answers false: nothing
    EXPECT_EQ(available + notAvailable, 0);
    sdk->rewardedAvailable = true;
    Run(2.0);
    // The answer is still true here; a callback per poll would raise the count to 2.
    Run(2.0);
    sdk->rewardedAvailable = false;
    Run(2.0);
    EXPECT_EQ(available, 1);
    EXPECT_EQ(notAvailable, 1);
    EXPECT_TRUE(capture.Contains("[VuroManager.Advertisement] [Rewarded] Available"));
    EXPECT_TRUE(capture.Contains("[VuroManager.Advertisement] [Rewarded] Not Available"));
    EXPECT_FALSE(capture.Contains("[Interstitial]"));
}

TEST_F(AdvertisementTest, BannerShowsTwiceButAsksTheSdkOnce) {
    engine::Screen::SetDpi(320.0f);
    // The automatic banner is turned off so that the counts come from the calls below alone.
    Start({}, [](Advertisement& a) { a.m_showBannerAtStart = false; });
    Run(0.25);
    int displayed = 0;
    int hidden = 0;
    ads->OnBannerDisplayed.Add([&] { ++displayed; });
    ads->OnBannerNotDisplayed.Add([&] { ++hidden; });
    engine::LogCapture capture;

    ads->HideBanner();  // none shown: no SDK call, but the safe area hears 0
    EXPECT_EQ(sdk->bannerHides, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(capture.Contains("[VuroManager.Advertisement] [Banner] Hidden"));

    ads->ShowBanner(false);
    // With the banner already up the SDK is not asked again, but listeners and the safe area are
    // told once more.
    ads->ShowBanner(false);
    EXPECT_EQ(sdk->bannerShows, 1);
    EXPECT_EQ(displayed, 2);
    // Passing true asks the SDK again although the banner is already displayed.
    ads->ShowBanner(true);
    EXPECT_EQ(sdk->bannerShows, 2);
    ads->HideBanner();
    EXPECT_EQ(sdk->bannerHides, 1);
    EXPECT_FALSE(ads->IsBannerDisplayed());
    // 90 density-independent units on a 320-dpi screen at native resolution.
    EXPECT_EQ(record.adsHeights, (Times{0.0f, 180.0f, 180.0f, 180.0f, 0.0f}));
    // 90 * 320 / 160 = 180 pixels, the same height as the safe area was given.
    EXPECT_EQ(sdk->BannerBackgroundSize(), 180.0f);
}

TEST_F(AdvertisementTest, BannerAppearsFiveSecondsAfterStart) {
    Start();
    // The last frame of this run is at 4.75 s, just before the five seconds; the next run ends at
    // 5.25 s, just after.
    Run(4.75);
    EXPECT_EQ(sdk->bannerShows, 0);
    Run(0.5);
    EXPECT_EQ(sdk->bannerShows, 1);
    EXPECT_TRUE(ads->IsBannerDisplayed());
}

// Banners are off in a UA build and when the SDK reports no ads: no SDK call, no callback, no
// height. The log line needs both a Development build and working banners.
TEST_F(AdvertisementTest, BuildKindsAndNoAds) {
    struct Case {
        const char* buildType;
        bool sdkHasNoAds;
        bool bannerWorks;
        bool debugLines;
    };
    const Case cases[] = {
        {"Development", false, true, true},  {"UA", false, false, false},
        {"SoftLaunch", false, true, false},  {"Launch", false, true, false},
        {"Development", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buildType) + (c.sdkHasNoAds ? " without ads" : ""));
        record = {};
        Start({.buildType = c.buildType}, [](Advertisement& a) { a.m_showBannerAtStart = false; });
        sdk->hasNoAds = c.sdkHasNoAds;
        // The SDK object is shared by the cases, so its counters start again here. No frame is
        // run, which leaves the two banner calls as the source of all counts.
        sdk->bannerShows = sdk->bannerHides = 0;
        int callbacks = 0;
        ads->OnBannerDisplayed.Add([&] { ++callbacks; });
        ads->OnBannerNotDisplayed.Add([&] { ++callbacks; });
        engine::LogCapture capture;
        ads->ShowBanner(false);
        ads->HideBanner();
        // A working banner gives one show and one hide, hence 2.
        EXPECT_EQ(sdk->bannerShows + sdk->bannerHides, c.bannerWorks ? 2 : 0);
        EXPECT_EQ(callbacks, c.bannerWorks ? 2 : 0);
        EXPECT_EQ(record.adsHeights.size(), c.bannerWorks ? 2u : 0u);
        EXPECT_EQ(ads->IsBannerDisplayed(), false);
        EXPECT_EQ(capture.Contains("[VuroManager.Advertisement] [Banner] Show"), c.debugLines);
    }
}

// Without forwarding the caller hears false and the SDK is not asked. With forwarding the SDK's
// first answer is passed on and a second one is dropped, so the list of answers has one entry in
// each case.
TEST_F(AdvertisementTest, ShowRequestsAnswerExactlyOnce) {
    Start();
    struct Case {
        bool forwards;
        int sdkAnswers;
        std::vector<bool> expected;
    };
    const Case cases[] = {{false, 1, {false}}, {true, 1, {true}}, {true, 2, {true}}};
    for (const Case& c : cases) {
        sdk->forwards = c.forwards;
        sdk->answersPerRequest = c.sdkAnswers;
        sdk->requests.clear();
        std::vector<bool> interstitial;
        std::vector<bool> rewarded;
        ads->ShowInterstitial("Shop", [&](bool r) { interstitial.push_back(r); });
        ads->ShowRewardedVideo("Coins", [&](bool r) { rewarded.push_back(r); });
        ads->ShowRewardedVideo("Coins", nullptr);  // no completion: nothing to call
        ads->ProposeRewardedVideo("Coins");
        EXPECT_EQ(interstitial, c.expected);
        EXPECT_EQ(rewarded, c.expected);
        // The three are the interstitial and both rewarded requests, including the one without a
        // completion. A proposal is not a request; it appears among the notices.
        EXPECT_EQ(sdk->requests.size(), c.forwards ? 3u : 0u);
    }
    // Notices are not cleared between cases: the two entries come from the two forwarding cases,
    // and the first case adds none.
    EXPECT_EQ(sdk->notices, (std::vector<std::string>{"Coins", "Coins"}));
}

TEST_F(AdvertisementTest, MissingPiecesAreSkippedWithOneLineEach) {
    // The capture starts before the controller, so that lines logged during start-up are counted
    // too.
    engine::LogCapture capture;
    // Set before Start, because the menu template is registered when the controller starts.
    record.haveMenus = false;
    Start({.interstitialDelay = -1}, [](Advertisement& a) { a.m_autoAdsEvery = 10; });
    sdk->forwards = true;
    sdk->interstitialAvailable = true;
    Run(70.0);
    EXPECT_EQ(ads->m_brisvaneInterstitialDelay, 30) << "the default stays";
    // Requests fall at 30.25 and 60.5; an interval of 10 s alone would have given about six in
    // this time.
    EXPECT_EQ(sdk->requests.size(), 2u) << "interval max(10, 30)";
    int missingConstants = 0, noManager = 0, noMenu = 0;
    for (const std::string& m : capture.Messages()) {
        missingConstants += m.find("No BrisvaneConstants") != std::string::npos;
        noManager += m.find("No menu manager") != std::string::npos;
        noMenu += m.find("No countdown menu") != std::string::npos;
    }
    EXPECT_EQ(missingConstants, 1);
    EXPECT_EQ(noManager, 1);
    EXPECT_EQ(noMenu, 1);
    EXPECT_EQ(record.countdowns.size(), 2u) << "each countdown was still attempted";
}

TEST_F(AdvertisementTest, StartUpAndTheScreenSleepSetting) {
    Start();
    Run(0.25);
    EXPECT_EQ(record.subscriptions, 1);
    EXPECT_EQ(record.templateRegistrations, 1);
    EXPECT_TRUE(ads->autoAds);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::Never);
    ads->SetAutoAds(false);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::System);
    EXPECT_EQ(record.templateRegistrations, 2) << "registered on every call";

    // The previous part left the timeout at System. A controller without the force setting must
    // not change it, even though automatic ads are on.
    Start({}, [](Advertisement& a) { a.m_autoAdsForceNoSleep = false; });
    Run(0.25);
    EXPECT_TRUE(ads->autoAds);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::System) << "left alone";
}

}  // namespace

namespace {

// The backdrop begins inactive, and Activate both shows it and stores the callback. The first
// close uses the callback up, so a second press has nothing left to call.
TEST(LoadingAdsBackground, CloseCallsBackOnceAndHides) {
    engine::Runtime runtime;
    engine::SceneObject* object = engine::SceneObject::Create("Backdrop");
    auto* backdrop = object->AddComponent<BrisvaneTools::VuroManager::LoadingAdsBackground>();
    object->SetActive(false);
    int closed = 0;
    backdrop->Activate([&] { ++closed; });
    EXPECT_TRUE(object->IsActiveSelf());
    backdrop->ButtonClose();
    backdrop->ButtonClose();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(object->IsActiveSelf());
}

}  // namespace
