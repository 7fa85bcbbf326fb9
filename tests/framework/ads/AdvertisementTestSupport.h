/*
 * The fixture swaps the global SDK and the controller's links for recording ones in SetUp, and
 * puts the former SDK back in TearDown. Start writes small asset files for the wanted build type
 * and delay, then builds a new runtime and a configured controller; Run advances it by fixed
 * frames. The scripted SDK and the record last for the whole test, while the runtime, the
 * controller and loaded assets are replaced at each Start. Tests call Start before Run, Runtime or
 * any use of ads.
 */
#pragma once
// A runtime with the advertisement controller on a manual clock, a scripted SDK
// in place of the stand-in, and the controller's links recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupRegistry.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/DebugTypes.h"
#include "framework/menus/MenusTypes.h"
#include "engine/time/Time.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/Advertisement.h"
#include "framework/ads/AdvertisementLinks.h"
#include "framework/core/extensions/ExtensionsTypes.h"
#include "sdk/advertisement/AdvertisementManager.h"
#include "sdk/advertisement/BrisvaneCustomConstants.h"

// Answers availability from scripts and records what the controller asked.
class ScriptedAds : public BrisvaneSDK::AdvertisementManager {
public:
    bool hasNoAds = false;
    // Returned by UsesPlaceholders, which the controller consults before passing a show request
    // on. While false, requests stay empty and callers hear false.
    bool forwards = false;
    bool interstitialAvailable = false;
    bool rewardedAvailable = false;
    // Passed to the completion of each request, for interstitials and rewarded videos alike.
    bool answer = true;
    int answersPerRequest = 1;  // a faulty SDK may answer twice
    int bannerShows = 0;
    int bannerHides = 0;
    std::vector<std::string> requests;
    std::vector<std::string> notices;

    bool HasNoAds() override { return hasNoAds; }
    // The callback is ignored: showing a banner is counted and never answered.
    void ShowBanner(BrisvaneSDK::ShowCallback) override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowInterstitial(const std::string& placement, BrisvaneSDK::ShowCallback onDone) override {
        Request("interstitial " + placement, onDone);
    }
    void ShowRewardedVideo(const std::string& placement, BrisvaneSDK::ShowCallback onDone) override {
        Request("rewarded " + placement, onDone);
    }
    void NotifyRewardedPlacement(const std::string& placement) override { notices.push_back(placement); }
    bool UsesPlaceholders() override { return forwards; }

private:
    // Answers arrive before the show call returns, and the request is already listed by then. The
    // completion is called without a check, so the controller has to pass a callable one even when
    // its own caller gave none.
    void Request(std::string what, const BrisvaneSDK::ShowCallback& onDone) {
        requests.push_back(std::move(what));
        for (int i = 0; i < answersPerRequest; ++i) onDone(answer);
    }
};

// Filled by the links installed in SetUp. They reach it through the fixture, so a test may assign
// a fresh record at any time and recording goes on into it.
struct LinkRecord {
    int subscriptions = 0;
    int templateRegistrations = 0;
    std::vector<int> countdowns;
    std::vector<float> countdownTimes;  // game seconds
    std::vector<float> adsHeights;
    // An input rather than a result: the registration and countdown links return it, and false
    // plays the part of a game without menus.
    bool haveMenus = true;
};

struct AdsSetup {
    const char* buildType = "Development";
    int interstitialDelay = 30;  // < 0: no constants asset
};

class AdvertisementFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global, so these registrations repeat for each test that runs in the
        // same process.
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterCoreTypes(registry);
        engine::RegisterAssetsTypes(registry);
        engine::RegisterSceneTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterUiTypes(registry);
        BrisvaneTools::Core::Extensions::RegisterExtensionsTypes(registry);
        BrisvaneTools::Menus::RegisterMenusTypes(registry);
        BrisvaneTools::Pyxal::RegisterDebugTypes(registry);
        BrisvaneSDK::RegisterAdvertisementTypes(registry);
        BrisvaneTools::VuroManager::RegisterAdsTypes(registry);
        // The former SDK is kept so that TearDown can hand it back; other tests in the process
        // must not meet the scripted one.
        m_previousSdk = BrisvaneSDK::SetAdvertisement(std::make_unique<ScriptedAds>());
        sdk = static_cast<ScriptedAds*>(&BrisvaneSDK::Advertisement());
        BrisvaneTools::VuroManager::AdvertisementLinks links;
        links.subscribeToConsole = [this](BrisvaneTools::VuroManager::Advertisement&) {
            ++record.subscriptions;
        };
        links.registerMenuTemplate = [this](const engine::Ref<engine::SceneObject>&) {
            ++record.templateRegistrations;
            return record.haveMenus;
        };
        links.showCountdown = [this](int seconds) {
            record.countdowns.push_back(seconds);
            // The time is taken while the frame is running, which lets tests compare it directly
            // with request times.
            record.countdownTimes.push_back(static_cast<float>(engine::Time::GameTime()));
            return record.haveMenus;
        };
        links.adsHeightChanged = [this](float h) { record.adsHeights.push_back(h); };
        // These functions capture the fixture, so they must be uninstalled before it goes away.
        m_links = std::make_unique<BrisvaneTools::VuroManager::ScopedAdvertisementLinks>(std::move(links));
    }

    void TearDown() override {
        ads = nullptr;
        // The runtime goes first, with the controller in it, while the links and the SDK that the
        // controller may still call are in place.
        m_runtime.reset();
        engine::Templates::UnloadAll();
        m_links.reset();
        BrisvaneSDK::SetAdvertisement(std::move(m_previousSdk));
        engine::Assets::UnloadAll();
        engine::StartupRegistry::Clear();
        engine::Screen::Reset();
    }

    // A fresh runtime with the controller on an object of its own, created with
    // `configure` applied to its settings (before its start step).
    template <class Configure>
    void Start(const AdsSetup& setup, Configure configure) {
        ads = nullptr;
        // The old runtime must be gone before the new one is made; assigning below without this
        // would have two alive for a moment.
        m_runtime.reset();
        engine::Templates::UnloadAll();
        engine::Assets::UnloadAll();
        engine::StartupRegistry::Clear();
        const std::string root = engine::Paths::Join(engine::DataFolder::Path(), "assets");
        const std::string resources = engine::Paths::Join(root, "resources");
        engine::Paths::CreateDirectories(resources);
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement, before the assets are read.
        std::ofstream(engine::Paths::Join(resources, "BuildHelpersSetting.json"))
            << R"({"type": "BrisvaneTools.Core.Extensions.BuildSetting", "fields": {"buildType": ")"
            << setup.buildType << "\"}}";
        const std::string constants = engine::Paths::Join(resources, "BrisvaneConstants.json");
        // The folder may hold the file of an earlier Start in the same test, whose delay would
        // otherwise apply to a setup that asks for none.
        std::remove(constants.c_str());
        if (setup.interstitialDelay >= 0) {
            std::ofstream(constants)
                << R"({"type": "BrisvaneSDK.BrisvaneCustomConstants", "fields": {"InterstitialDelay": )"
                << setup.interstitialDelay << "}}";
        }
        engine::Assets::SetRoot(root);
        // Start-up entries were cleared above and have to be registered again before the runtime
        // starts.
        BrisvaneTools::Core::Extensions::RegisterExtensionsStartup();
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->Start();
        if (beforeController) beforeController();
        engine::SceneObject* object = engine::SceneObject::Create("Advertisement");
        // The object stays inactive while the component is added, so configure can change settings
        // before the controller begins to act on them.
        object->SetActive(false);
        ads = object->AddComponent<BrisvaneTools::VuroManager::Advertisement>();
        configure(*ads);
        object->SetActive(true);
    }
    void Start(const AdsSetup& setup = {}) {
        Start(setup, [](BrisvaneTools::VuroManager::Advertisement&) {});
    }

    // Frames of `dt` until `seconds` of game time have passed.
    void Run(double seconds, double dt = 0.25) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
        // without it Run(1.0, 0.1) would take an eleventh frame. A time that is not a multiple of
        // dt is rounded up to whole frames.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) m_runtime->Step(dt);
    }
    engine::Runtime& Runtime() { return *m_runtime; }

    // Runs once the runtime has started, before the controller is made.
    std::function<void()> beforeController;
    // Not owned here. It points at the installed SDK and is valid from SetUp until TearDown
    // restores the former one.
    ScriptedAds* sdk = nullptr;
    LinkRecord record;
    // Owned by the runtime's object; null before the first Start and replaced by each later one.
    BrisvaneTools::VuroManager::Advertisement* ads = nullptr;

private:
    std::unique_ptr<BrisvaneSDK::AdvertisementManager> m_previousSdk;
    std::unique_ptr<BrisvaneTools::VuroManager::ScopedAdvertisementLinks> m_links;
    std::unique_ptr<engine::Runtime> m_runtime;
};
