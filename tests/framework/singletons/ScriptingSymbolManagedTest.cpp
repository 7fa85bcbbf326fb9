// The build's scripting symbols: an asset singleton loaded from the resources at start-up.
#include "framework/core/singletons/ScriptingSymbolManaged.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using BrisvaneTools::Core::DesignPatterns::ScriptingSymbolManaged;

TEST(ScriptingSymbolManagedTest, StartUpLoadsTheAuthoredSymbols) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterCoreTypes(registry);
    engine::RegisterAssetsTypes(registry);
    BrisvaneTools::Core::DesignPatterns::RegisterSingletonsTypes(registry);
    BrisvaneTools::Core::DesignPatterns::RegisterSingletonsStartup();
    // Has to come before Start, which loads the authored symbols from under this root.
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    // Opened before the runtime exists and checked after it is gone, so errors logged during
    // start-up, use and shutdown are all counted.
    engine::LogCapture capture;
    {
        engine::Runtime runtime;
        EXPECT_EQ(ScriptingSymbolManaged::Instance(), nullptr) << "loaded by the start-up, not on demand";
        runtime.Start();
        // The lookup gave null before Start and must give the loaded asset now, which places the
        // loading inside Start.
        const ScriptingSymbolManaged* symbols = ScriptingSymbolManaged::Instance();
        ASSERT_NE(symbols, nullptr);
        EXPECT_EQ(symbols->GetName(), "ScriptingSymbolManaged");
        EXPECT_FALSE(symbols->Symbols().empty());
        EXPECT_TRUE(symbols->IsDefined(symbols->Symbols().front()));
        EXPECT_FALSE(symbols->IsDefined("NOT_A_SYMBOL"));
    }
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 0);
    // Loaded assets and start-up steps are global and outlive the runtime, so they are cleared
    // here to keep them out of later tests in the same process.
    engine::Assets::UnloadAll();
    engine::StartupRegistry::Clear();
}

}  // namespace
