// The advertisement stand-in: nothing available by default; with the development
// setting, placeholder banners and full-screen advertisements that freeze game
// time and call back exactly once.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "sdk/advertisement/AdvertisementManager.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"
#include "sdk/advertisement/PlaceholderAds.h"

using namespace BrisvaneSDK;

namespace {

// The tests share the global type registry, and the data folder holds their asset root. TearDown
// leaves BrisvaneConstants.json on disk, so a test that depends on the placeholder setting writes
// it itself before using the manager.
class PlaceholderAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global, so when several tests run in one process these calls repeat on
        // the same object and have to tolerate that.
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterAssetsTypes(engine::TypeRegistry::Global());
        RegisterAdvertisementTypes(engine::TypeRegistry::Global());
        m_root = engine::Paths::Join(engine::DataFolder::Path(), "assets");
        engine::Paths::CreateDirectories(engine::Paths::Join(m_root, "resources"));
        engine::Assets::SetRoot(m_root);
    }
    void TearDown() override {
        // Loaded assets are dropped so that the next test reads its own constants from disk
        // instead of a cached copy.
        engine::Assets::UnloadAll();
        engine::Screen::Reset();
    }

    void WriteConstants(bool placeholders) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before any code can load it. Opening it truncates, so a later call replaces the
        // earlier setting.
        std::ofstream(engine::Paths::Join(m_root, "resources/BrisvaneConstants.json"))
            << R"({"type": "BrisvaneSDK.BrisvaneCustomConstants", "fields": {"DevelopmentPlaceholderAds": )"
            << (placeholders ? "true" : "false") << "}}";
    }

    // A press and release seen by one frame; the input state is clean afterwards.
    static void Tap(engine::Runtime& runtime) {
        // Both events fall between the same two BeginFrame calls, so the one Step sees press and
        // release together. The closing BeginFrame keeps later steps from seeing the tap again.
        // The event is zeroed, so the tap lands at 0,0 and the caller cannot choose a position.
        engine::InputState& input = engine::Input::State();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        input.BeginFrame();
        input.HandleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.HandleEvent(e);
        runtime.Step(0.1);
        input.BeginFrame();
    }

    std::string m_root;
};

// Collects answers in order, so the vector's size shows how often a callback ran and not just its
// last value. The callback captures this, so the object has to outlive whatever may still call
// back and must not be moved meanwhile.
struct Answers {
    std::vector<bool> results;
    ShowCallback Callback() {
        return [this](bool shown) { results.push_back(shown); };
    }
};

TEST_F(PlaceholderAdsTest, WithoutTheDevelopmentSettingNothingIsAvailable) {
    // The first pass runs without writing a constants file, the second with one that says false;
    // both must behave alike. The UnloadAll at the end of a pass makes the next one look at the
    // disk again.
    for (bool writeAsset : {false, true}) {
        if (writeAsset) WriteConstants(false);
        engine::Runtime runtime;
        runtime.Step(1.0 / 60.0);
        AdvertisementManager& ads = Advertisement();
        EXPECT_TRUE(ads.HasNoAds());
        EXPECT_FALSE(ads.IsInterstitialAvailable());
        EXPECT_FALSE(ads.IsRewardedVideoAvailable());
        Answers answers;
        ads.ShowBanner(answers.Callback());
        ads.ShowInterstitial("AutoAds", answers.Callback());
        ads.ShowRewardedVideo("Coins", answers.Callback());
        // No Step lies between the requests and this check, so refusals have to arrive
        // synchronously. Three entries also prove that the banner, interstitial and rewarded
        // requests answered once apiece.
        EXPECT_EQ(answers.results, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(PlaceholderAds::Find(runtime), nullptr);
        engine::Assets::UnloadAll();
    }
}

TEST_F(PlaceholderAdsTest, BannerStripSitsAtTheBottomOfTheSafeAreaAtTheReportedHeight) {
    WriteConstants(true);
    engine::Screen::SetSize(1080, 2400);
    // The safe area starts at 80 and is 2240 high, leaving 80 free at either end of the 2400
    // screen. A banner at y 80 therefore respects the inset, where one at y 0 would ignore it.
    engine::Screen::SetSafeArea(engine::Rect(0, 80, 1080, 2240));
    engine::Runtime runtime;
    engine::NullRenderer& renderer = runtime.AddSystem<engine::NullRenderer>();
    AdvertisementManager& ads = Advertisement();
    EXPECT_FALSE(ads.HasNoAds());
    ads.SetBannerBackgroundSize(180.0f);
    ads.ShowBanner();
    PlaceholderAds* placeholders = PlaceholderAds::Find(runtime);
    ASSERT_NE(placeholders, nullptr);
    const engine::Rect banner = placeholders->BannerRect();
    EXPECT_EQ(banner.x, 0.0f);
    EXPECT_EQ(banner.y, 80.0f);
    EXPECT_EQ(banner.width, 1080.0f);
    EXPECT_EQ(banner.height, 180.0f);
    runtime.Step(1.0 / 60.0);
    // Overlay quads and overlay vertices are added together, so the check holds whichever of the
    // two the banner is drawn with.
    EXPECT_GT(renderer.LastFrameStats().overlayQuads + static_cast<int>(renderer.Overlay().Vertices().size()),
              0);

    ads.HideBanner();
    EXPECT_FALSE(placeholders->IsBannerShown());
    EXPECT_EQ(placeholders->BannerRect().height, 0.0f);
}

TEST_F(PlaceholderAdsTest, FullScreenFreezesGameTimeAndAnswersOnce) {
    struct Case {
        const char* what;
        bool rewarded;
        bool tap;
        bool quit;
        bool expected;
    };
    // An interstitial reports true whether it runs out or is tapped away. A rewarded video tapped
    // away early reports false, since the reward depends on watching to the end.
    const Case cases[] = {
        {"interstitial runs out", false, false, false, true},
        {"interstitial tapped away", false, true, false, true},
        {"rewarded watched to the end", true, false, false, true},
        {"rewarded tapped away early", true, true, false, false},
        {"rewarded cut by quitting", true, false, true, false},
    };
    WriteConstants(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the block that holds the Runtime, so it is still alive for any callback
        // made while the Runtime is destroyed.
        Answers answers;
        {
            engine::Runtime runtime;
            runtime.Step(0.1);
            AdvertisementManager& ads = Advertisement();
            ASSERT_TRUE(ads.IsInterstitialAvailable());
            if (c.rewarded) {
                ads.ShowRewardedVideo("Coins", answers.Callback());
            } else {
                ads.ShowInterstitial("AutoAds", answers.Callback());
            }
            EXPECT_FALSE(ads.IsInterstitialAvailable());
            EXPECT_FALSE(ads.IsRewardedVideoAvailable());
            // A second request while one shows is refused at once.
            Answers second;
            ads.ShowInterstitial("again", second.Callback());
            EXPECT_EQ(second.results, std::vector<bool>{false});

            // One second passes in the step, yet game time must stay exactly equal and no answer
            // may have come. That also means an untapped advertisement lasts longer than this
            // single second.
            const double gameTime = engine::Time::GameTime();
            runtime.Step(1.0);
            EXPECT_EQ(engine::Time::GameTime(), gameTime);
            EXPECT_TRUE(answers.results.empty());
            if (c.tap) {
                Tap(runtime);
                EXPECT_EQ(answers.results.size(), 1u) << "a tap closes it at once";
            }
            if (c.quit) break;
            // Five more seconds let an untapped advertisement run out. For a tapped one they show
            // that no second answer follows, since the vector must still hold exactly one entry.
            for (int i = 0; i < 5; ++i) runtime.Step(1.0);
            EXPECT_EQ(answers.results, std::vector<bool>{c.expected});
            // Closing has to undo the freeze: the time scale is back at 1, game time has moved
            // past the saved value, and a new advertisement can be requested.
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
            EXPECT_GT(engine::Time::GameTime(), gameTime);
            EXPECT_TRUE(ads.IsInterstitialAvailable());
        }
        // Checked again once the Runtime is gone, so an extra answer given during destruction
        // would show up here.
        EXPECT_EQ(answers.results, std::vector<bool>{c.expected});
    }
}

TEST_F(PlaceholderAdsTest, FullScreenKeepsTapsFromTheInterfaceBelow) {
    WriteConstants(true);
    engine::Runtime runtime;
    engine::AddUiSystems(runtime);
    engine::SceneObject* screen = engine::CreateUiObject("Screen");
    screen->AddComponent<engine::Canvas>();
    engine::SceneObject* under = engine::CreateUiObject("Under", screen->GetTransform());
    // The button fills the whole screen object, so a click at the centre is certain to be over it.
    engine::RectLayout::StretchOverParent(*under->GetRectTransform());
    under->AddComponent<engine::Image>();
    int clicks = 0;
    under->AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });
    engine::EventSystem* events = runtime.GetSystem<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    const engine::Vector2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
    // Two frames follow the injected click before injection stops, so one call advances time by
    // 0.2 seconds.
    auto click = [&] {
        events->InjectClick(centre);
        runtime.Step(0.1);
        runtime.Step(0.1);
        events->StopInjecting();
    };

    // This first click proves that the button reacts at all; without it, an unchanged count under
    // the advertisement would mean nothing.
    click();
    ASSERT_EQ(clicks, 1);
    Answers answers;
    Advertisement().ShowInterstitial("AutoAds", answers.Callback());
    click();
    EXPECT_EQ(clicks, 1) << "the advertisement takes the tap";
    // Forty steps of 0.1 make 4 seconds, enough for the advertisement to be over before the
    // interface is tried again.
    for (int i = 0; i < 40; ++i) runtime.Step(0.1);
    ASSERT_EQ(answers.results.size(), 1u);
    click();
    EXPECT_EQ(clicks, 2) << "closed: the interface answers again";
}

}  // namespace
