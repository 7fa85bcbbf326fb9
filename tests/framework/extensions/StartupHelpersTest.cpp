// The build settings asset singleton and the device and version helpers,
// all set up by the runtime's start-up before the first scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/extensions/AppVersion.h"
#include "framework/core/extensions/BuildSetting.h"
#include "framework/core/extensions/Device.h"
#include "framework/core/extensions/ExtensionsTypes.h"

namespace Ext = BrisvaneTools::Core::Extensions;

namespace {

// Start-up entries, loaded assets and screen values are reached through static calls, so the
// fixture sets them up and clears them around each test.
class StartupHelpersTest : public ::testing::Test {
protected:
    // The start-up entries have to be registered before a test calls Start on its runtime, because
    // that is when they run.
    void SetUp() override {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterAssetsTypes(engine::TypeRegistry::Global());
        Ext::RegisterExtensionsTypes(engine::TypeRegistry::Global());
        Ext::RegisterExtensionsStartup();
    }
    void TearDown() override {
        engine::Assets::UnloadAll();
        engine::StartupRegistry::Clear();
        engine::Screen::Reset();
    }
};

TEST_F(StartupHelpersTest, StartUpLoadsTheBuildSettingsAndCreatesTheHelpers) {
    // Set before Start, which looks for the settings asset under this root.
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    // Created ahead of the runtime so that an error logged at any point of start-up is counted.
    engine::LogCapture capture;
    engine::Runtime runtime;
    // Constructing a runtime is not enough to load the settings; the instance appears with Start.
    EXPECT_EQ(Ext::BuildSetting::Instance(), nullptr);
    runtime.Start();
    const Ext::BuildSetting* settings = Ext::BuildSetting::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetName(), "BuildHelpersSetting");
    EXPECT_EQ(settings->Platform(), Ext::Platforms::Android);
    EXPECT_EQ(settings->BuildType(), Ext::BuildTypes::Development);
    EXPECT_FALSE(settings->VersionNumber().empty());
    EXPECT_EQ(std::string(Ext::BuildSetting::SymbolPrefix), "BRISVANEBUILD_");

    ASSERT_NE(Ext::Device::Instance(), nullptr);
    ASSERT_NE(Ext::AppVersion::Instance(), nullptr);
    EXPECT_EQ(Ext::Device::Instance()->GetSceneObject()->GetName(), "BrisvaneTools.Core.Extensions.Device");
    EXPECT_TRUE(Ext::AppVersion::Instance()->GetSceneObject()->GetScene()->IsPersistent());
    EXPECT_EQ(Ext::AppVersion::BuildNumber(), settings->BuildNumber());
    // The build number follows in brackets: version 1.2 with build 7 would read "1.2 (7)".
    EXPECT_EQ(Ext::AppVersion::FullVersion(),
              Ext::AppVersion::Version() + " (" + settings->BuildNumber() + ")");
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 0);
}

TEST_F(StartupHelpersTest, MissingBuildSettingsStayUnregisteredSilently) {
    engine::Assets::SetRoot(TEST_BINARY_DIR);  // no resources there
    engine::LogCapture capture;
    engine::Runtime runtime;
    runtime.Start();
    EXPECT_EQ(Ext::BuildSetting::Instance(), nullptr);
    // The build number has a text fallback, so callers get a usable string without the asset.
    EXPECT_EQ(Ext::AppVersion::BuildNumber(), "0");
    // Stricter than counting errors: not even a plain log line or a warning may appear.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(StartupHelpersTest, ResolutionDpiScalesTheDensityByTheRenderedWidth) {
    struct Case {
        float dpi;
        int width, nativeWidth;
        float expected;
    };
    // The expected value is dpi * width / nativeWidth, with 160 standing in for a density of zero
    // or less. So 480 at 540 of 1080 pixels gives 240, and 160 at 2160 of 1080 gives 320.
    const Case cases[] = {
        {320, 1080, 1080, 320}, {0, 1080, 1080, 160},   {-5, 720, 720, 160},
        {480, 540, 1080, 240},  {160, 2160, 1080, 320},
    };
    for (const Case& c : cases) {
        engine::Screen::SetDpi(c.dpi);
        // The heights stay at 2000 and 2400, a ratio that matches none of the expected values, so
        // a result scaled by height would fail.
        engine::Screen::SetSize(c.width, 2000);
        engine::Screen::SetNativeSize(c.nativeWidth, 2400);
        EXPECT_FLOAT_EQ(Ext::Device::ResolutionDpi(), c.expected)
            << c.dpi << " " << c.width << "/" << c.nativeWidth;
    }
}

}  // namespace
