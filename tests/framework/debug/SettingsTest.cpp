// The shipped console settings load as authored.
#include "framework/debug/Settings.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/debug/DebugTypes.h"

namespace {

using BrisvaneTools::Pyxal::Settings;

TEST(PyxalSettings, TheAuthoredAssetLoadsWithoutComplaint) {
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::RegisterAssetsTypes(engine::TypeRegistry::Global());
    BrisvaneTools::Pyxal::RegisterDebugTypes(engine::TypeRegistry::Global());
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    engine::LogCapture capture;
    const Settings* s = engine::Assets::Load<Settings>("config/pyxal/Settings.json");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(capture.Entries().empty());
    // No receiver ships with the game: it is a deployment setting.
    EXPECT_EQ(s->logReceiver, "");
    EXPECT_EQ(s->severity, engine::LogKind::Log);
    EXPECT_EQ(s->logLimit, 1000);
    EXPECT_FLOAT_EQ(s->size, 0.75f);
    EXPECT_FLOAT_EQ(s->headerFontSize, 36.0f);
    // The console writes in the UI's monospace face.
    EXPECT_EQ(s->basic.GetName(), "monospace");
    engine::Assets::UnloadAll();
}

}  // namespace
