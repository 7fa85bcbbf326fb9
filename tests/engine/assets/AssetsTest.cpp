// Configuration assets: typed loading, caching, references between assets, copies.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using namespace engine;

// Declared ahead because the two classes hold references to each other.
class Stats;
class GameConfig : public Asset {
public:
    int price = 0;
    Ref<Stats> stats;
    std::vector<std::string> names;
};
class Stats : public Asset {
public:
    float speed = 0;
    Ref<GameConfig> back;
};

// Binds the registered type name and the field names to the members. The registered name is also
// the one that load errors print.
void Describe(TypeBuilder<GameConfig>& t) {
    t.Name("AssetsTest.GameConfig")
        .Base<Asset>()
        .Field("price", &GameConfig::price)
        .Field("stats", &GameConfig::stats)
        .Field("names", &GameConfig::names);
}
void Describe(TypeBuilder<Stats>& t) {
    t.Name("AssetsTest.Stats").Base<Asset>().Field("speed", &Stats::speed).Field("back", &Stats::back);
}

// Registers the types before any load and empties the asset cache on both sides of each test, so
// pointer comparisons inside a test are not affected by assets an earlier one left behind.
struct AssetsTest : ::testing::Test {
    void SetUp() override {
        TypeRegistry& r = TypeRegistry::Global();
        RegisterCoreTypes(r);
        RegisterAssetsTypes(r);
        r.Register<GameConfig>(Describe);
        r.Register<Stats>(Describe);
        Assets::SetRoot(TEST_DATA_DIR "/assets");
        Assets::UnloadAll();
    }
    void TearDown() override { Assets::UnloadAll(); }
};

TEST_F(AssetsTest, LoadsTypedCachedAssetsThatReferToEachOther) {
    auto* game = Assets::Load<GameConfig>("config/game.json");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetName(), "game");
    EXPECT_EQ(game->GetPath(), "config/game.json");
    EXPECT_EQ(game->price, 30);
    EXPECT_EQ(game->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(game->stats);
    EXPECT_EQ(game->stats->GetName(), "PasserStats");
    // game.json refers to the stats asset, which refers back to game.json. Loading must not start
    // a second copy of the first asset, so the pointers are compared and not just the contents.
    EXPECT_EQ(game->stats->back.Get(), game) << "a cycle resolves to the same cached asset";
    EXPECT_EQ(Assets::Load<GameConfig>("config/game.json"), game);
    EXPECT_EQ(Assets::Load<Stats>("config/stats.json"), game->stats.Get());
    // Asking for the base class is accepted and gives the same cached object; asking for an
    // unrelated class is refused, as the last test shows.
    EXPECT_EQ(Assets::Load<Asset>("config/game.json"), game);

    auto* settings = Resources::Load<Stats>("BuildHelpersSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->speed, 9.0f);
}

TEST_F(AssetsTest, CopiesAreNamedAsClonesAndIndependent) {
    auto* game = Assets::Load<GameConfig>("config/game.json");
    GameConfig* copy = Assets::Clone(*game);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "game(Clone)");
    EXPECT_EQ(copy->price, 30);
    // The copy shares the assets it refers to; only its own fields, such as price, are separate.
    EXPECT_EQ(copy->stats.Get(), game->stats.Get());
    copy->price = 1;
    EXPECT_EQ(game->price, 30);
    Ref<GameConfig> ref(copy);
    Assets::Release(*copy);
    // Release ends the copy at once, and the Ref notices, where a plain pointer would be left
    // dangling.
    EXPECT_FALSE(ref);
}

// Destroy treats a copy like any destroyed object: it still resolves until the end of the
// frame, then goes back to the store. Loaded assets are shared and stay.
TEST_F(AssetsTest, DestroyReleasesCopiesAndRefusesLoadedAssets) {
    auto* game = Assets::Load<GameConfig>("config/game.json");
    ASSERT_NE(game, nullptr);
    {
        // Destroy waits for the end of the frame only while a runtime exists, so this block limits
        // the runtime's life and the check after it runs without one.
        Runtime runtime;
        Ref<GameConfig> deferred(Assets::Clone(*game));
        Ref<GameConfig> now(Assets::Clone(*game));
        Destroy(*deferred);
        // A second Destroy on a pending copy changes nothing: the reference still resolves until
        // the step below.
        Destroy(*deferred);
        ASSERT_TRUE(deferred);
        EXPECT_TRUE(deferred->IsDestroyPending());
        runtime.Step(1.0 / 60.0);
        EXPECT_FALSE(deferred);
        DestroyImmediate(*now);
        EXPECT_FALSE(now);

        // Starts after the copies are dealt with, so the count of 3 is one error for each of the
        // three refused calls on the loaded asset.
        LogCapture capture;
        Destroy(*game);
        DestroyImmediate(*game);
        Assets::Release(*game);
        runtime.Step(1.0 / 60.0);
        EXPECT_EQ(capture.Count(LogKind::Error), 3) << ::testing::PrintToString(capture.Messages());
        EXPECT_EQ(Assets::Load<GameConfig>("config/game.json"), game);
        EXPECT_EQ(game->price, 30);
    }
    // Without a runtime there is no frame to wait for.
    Ref<GameConfig> loose(Assets::Clone(*game));
    Destroy(*loose);
    EXPECT_FALSE(loose);
}

TEST_F(AssetsTest, BadAssetFilesGiveOneLineAndNothing) {
    struct Case {
        const char* path;
        const char* line;
    };
    // Each line is a fragment the logged error must contain. The path with ".." leads back to an
    // existing file, since the root folder is itself named assets, yet it must be refused for
    // leaving the root. The last file is valid and fails only because the test asks for Stats.
    const Case cases[] = {
        {"config/absent.json", "config/absent.json: no such asset file"},
        {"config/broken.json", "config/broken.json: not valid JSON"},
        {"config/untyped.json", "config/untyped.json: an asset file needs a \"type\""},
        {"config/unknown.json", "config/unknown.json: unknown asset type 'AssetsTest.Nope'"},
        {"../assets/config/game.json", "must stay inside the assets folder"},
        {"config/game.json",
         "config/game.json: the asset is a AssetsTest.GameConfig, not the class asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case keeps the count of one error tied to a single load.
        LogCapture capture;
        EXPECT_EQ(Assets::Load<Stats>(c.path), nullptr);
        EXPECT_EQ(capture.Count(LogKind::Error), 1);
        EXPECT_TRUE(capture.Contains(c.line)) << ::testing::PrintToString(capture.Messages());
    }
}

}  // namespace
