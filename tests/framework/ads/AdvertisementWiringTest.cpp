// The controller with the framework's real pieces: the menu manager and the
// authored countdown menu, the safe area's banner height and the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "framework/ads/AutoAdsMenu.h"
#include "framework/debug/Pyxal.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/utils/SafeArea.h"
#include "tests/framework/ads/AdvertisementTestSupport.h"

using BrisvaneTools::VuroManager::Advertisement;
using BrisvaneTools::VuroManager::AdvertisementLinks;

namespace {

// These tests put the default links back over the fixture's recording ones, so the controller
// talks to the real menu manager, safe area and console. Results are therefore read from those
// pieces and from the log, while the fixture's record stays empty. The SDK is still scripted,
// which keeps the timing of countdowns and requests under control. Pieces the controller needs at
// its start are created in beforeController, ahead of Start.
class AdvertisementWiringTest : public AdvertisementFixture {
protected:
    void SetUp() override {
        AdvertisementFixture::SetUp();
        // Must follow the base SetUp, which installs the recording links that this replaces.
        AdvertisementLinks::Current() = AdvertisementLinks::Defaults();
    }

    // The game's authored countdown menu, beside the fixture's resources.
    engine::Ref<engine::SceneObject> CountdownTemplate() {
        // The asset root is set inside Start, so call this from the configure step. Start has also
        // finished unloading templates by then, and the one loaded here stays.
        const std::string templates = engine::Paths::Join(engine::Assets::Root(), "templates");
        engine::Paths::CreateDirectories(templates);
        std::filesystem::copy_file(std::string(TEST_ASSETS_DIR) + "/templates/AutoAdsMenu.json",
                                   engine::Paths::Join(templates, "AutoAdsMenu.json"),
                                   std::filesystem::copy_options::overwrite_existing);
        return engine::Templates::Load("templates/AutoAdsMenu.json");
    }
};

TEST_F(AdvertisementWiringTest, CountdownMenuCountsDownAndHidesItself) {
    // The controller registers its menu template when it starts, so the menu manager has to exist
    // before it.
    beforeController = [this] {
        engine::AddUiSystems(Runtime());
        engine::SceneObject::Create("MenuManager")->AddComponent<BrisvaneTools::Menus::MenuManager>();
    };
    engine::LogCapture capture;
    Start({}, [this](Advertisement& a) { a.m_autoAdsMenuRef = CountdownTemplate(); });
    Run(0.25);
    EXPECT_TRUE(capture.Contains("New menu prefab AutoAdsMenu registered successfully!"));
    const auto& subscribed = BrisvaneTools::Pyxal::Pyxal::monos();
    EXPECT_TRUE(
        std::any_of(subscribed.begin(), subscribed.end(), [&](const auto& c) { return c.Get() == ads; }));

    sdk->interstitialAvailable = true;
    // This ends at 24.25 s, two frames before the countdown is due at 24.75: the menu instance
    // exists but need not be showing yet.
    Run(24.0);
    EXPECT_EQ(record.countdowns.size(), 0u);
    ASSERT_NE(Menus::AutoAdsMenu::Instance(), nullptr) << "created on demand as a managed menu";
    std::vector<std::string> shown;             // the label's texts from the moment it shows
    // Forty frames of 0.25 s reach 34.25 s, enough for the five-second countdown and for the menu
    // to hide.
    for (int frame = 0; frame < 40; ++frame) {  // ten seconds
        Run(0.25);
        Menus::AutoAdsMenu* menu = Menus::AutoAdsMenu::Instance();
        // Skipping stops once a text has been collected, so the final 0 is still noted if the menu
        // begins to hide in the same frame.
        if (!menu || (shown.empty() && !menu->IsShownOrAlmost())) continue;
        const std::string text = menu->m_timer.Get()->GetText();
        // A text stays for several frames; storing it on change leaves one entry for each number.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(Menus::AutoAdsMenu::Instance()->IsShownOrAlmost()) << "hidden on reaching 0";
    EXPECT_FALSE(capture.Contains("No countdown menu"));
}

TEST_F(AdvertisementWiringTest, WithoutAMenuManagerTheCountdownIsSkipped) {
    engine::LogCapture capture;
    Start();
    sdk->interstitialAvailable = true;
    // Covers both the countdown at 24.75, which has no menu to use, and the request at 30.25.
    Run(31.0);
    EXPECT_EQ(Menus::AutoAdsMenu::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("No menu manager to register the countdown menu with"));
    EXPECT_TRUE(capture.Contains("No countdown menu (AutoAdsMenu) to show"));
    EXPECT_FALSE(ads->autoAdsDisplayed) << "the request still went out and came back";
}

TEST_F(AdvertisementWiringTest, BannerHeightReachesTheSafeArea) {
    engine::Screen::SetDpi(480.0f);
    Start();
    // The banner comes up by itself five seconds after the start, so no ShowBanner call is needed.
    Run(5.5);
    ASSERT_TRUE(ads->IsBannerDisplayed());
    // 90 * 480 / 160 = 270 pixels, delivered through the real link.
    EXPECT_EQ(BrisvaneTools::Menus::Utils::SafeArea::AdsHeight(), 270.0f);
    ads->HideBanner();
    EXPECT_EQ(BrisvaneTools::Menus::Utils::SafeArea::AdsHeight(), 0.0f);
}

}  // namespace
