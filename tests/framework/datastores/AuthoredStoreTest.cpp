/*
 * Loads a store and its elements from asset files, edits two of them, saves, then loads the assets
 * again to show that saved values are laid over authored ones. Loading alone gives the authored
 * state, and the save file only takes effect at Initialize. The fixture registers the reflected
 * types once, then gives each case an empty asset cache and an emptied data folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/datastores/DatastoresTypes.h"
#include "tests/framework/datastores/DemoStore.h"

namespace {

using namespace demo;

// The demo store as designers author it: a store asset listing element assets.
class AuthoredStoreTest : public ::testing::Test {
protected:
    // Runs once per suite, since the type registry is global and its entries serve later cases
    // too.
    static void SetUpTestSuite() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterCoreTypes(registry);
        engine::RegisterAssetsTypes(registry);
        RegisterDatastoresTypes(registry);
        RegisterDemoTypes(registry);
    }

    void SetUp() override {
        engine::Assets::SetRoot(engine::Paths::Join(TEST_DATA_DIR, "datastores/assets"));
        // Assets that an earlier case loaded and changed must not be handed out again by Load.
        engine::Assets::UnloadAll();
        // Cases run in parallel processes: one folder each.
        folder = engine::Paths::Join(
            TEST_BINARY_DIR,
            std::string("data-authored-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name is the same on each run, so a demo.save from the last run would
        // otherwise be read by Initialize.
        engine::Paths::DeleteRecursive(folder);
        engine::Paths::CreateDirectories(folder);
        dataFolder = std::make_unique<engine::ScopedDataFolderOverride>(folder);
    }
    void TearDown() override { engine::Assets::UnloadAll(); }

    std::string folder;
    std::unique_ptr<engine::ScopedDataFolderOverride> dataFolder;
};

TEST_F(AuthoredStoreTest, LoadsFromAssetsAndRoundTripsThroughItsSaveFile) {
    engine::LogCapture log;
    {
        DemoStore* store = engine::Assets::Load<DemoStore>("demo/store.json");
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->SaveName(), "demo");
        ASSERT_EQ(store->Elements().size(), 3u);
        auto* speed = dynamic_cast<Upgrade*>(store->GetElementByName("Speed"));
        // The lookup returns the common element type. The cast gives access to the fields and also
        // proves which class the asset created.
        auto* striker =
            dynamic_cast<Character*>(store->GetElementByGuid("0a9b8c7d-6e5f-4a3b-9c2d-1e0f9a8b7c6d"));
        ASSERT_NE(speed, nullptr);
        ASSERT_NE(striker, nullptr);
        EXPECT_EQ(speed->level, 2);

        store->Initialize();
        speed->level = 5;
        striker->experience = 40;
        store->Save();
    }
    const std::string file = engine::ReadTextFile(engine::Paths::Join(folder, "demo.save")).value_or("");
    // Each value is JSON text inside a JSON string, hence the escaped quotes. The third element
    // was never touched, yet it gets an entry with its authored state.
    EXPECT_EQ(
        file,
        R"({"datas":[{"guid":"6f1c2a3e-9d0b-4c1f-8e2a-5b7d9c0e1f23","value":"{\"level\":5,\"unlocked\":false}"},)"
        R"({"guid":"0a9b8c7d-6e5f-4a3b-9c2d-1e0f9a8b7c6d","value":"{\"experience\":40,\"kit\":\"home\"}"},)"
        R"({"guid":"d4c3b2a1-0f9e-4d8c-a7b6-a5f4e3d2c1b0","value":"{\"level\":1,\"unlocked\":false}"}]})");

    // A fresh run: the authored assets again, then the saved state over them.
    engine::Assets::UnloadAll();
    DemoStore* store = engine::Assets::Load<DemoStore>("demo/store.json");
    ASSERT_NE(store, nullptr);
    auto* speed = dynamic_cast<Upgrade*>(store->GetElementByName("Speed"));
    ASSERT_NE(speed, nullptr);
    // Back at the authored 2, so the 5 checked after Initialize can only come from the save file.
    EXPECT_EQ(speed->level, 2);
    store->Initialize();
    EXPECT_EQ(speed->level, 5);
    EXPECT_EQ(dynamic_cast<Character*>(store->GetElementByName("Striker"))->experience, 40);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0);
}

}  // namespace
