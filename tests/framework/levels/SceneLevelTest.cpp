// Scene levels through the level manager, with real scene files loading over frames:
// the unload-then-load order, finding the scene root, activation, several copies, unloading
// all, and the loads that can never finish.
#include <algorithm>

#include "LevelFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace leveltest {
namespace {

using SceneLevelTest = LevelFixture;

TEST_F(SceneLevelTest, AutomaticUnloadRunsBeforeTheNextLoadStarts) {
    // Sequence indexes count from zero and differ from build indexes: entry 1 is Level2, whose
    // scene has build index 2.
    LoadAndWait(1);
    // The manager's copy is held through a Ref, so its destruction can be seen at the end of the
    // test.
    Ref<LevelData> level2 = manager->ActiveLevelData();
    ASSERT_TRUE(level2);
    EXPECT_EQ(level2->Id(), "Level2") << "the copy keeps its original's identifier";
    EXPECT_NE(level2.Get(), Asset<LevelData>("config/levels/Level2.json")) << "a private copy";

    LogCapture log(true);
    std::vector<float> progress;
    // The arguments are the start, progress and finish callbacks, then automatic unload and
    // activation.
    manager->LoadLevel(
        2,
        [&] {
            journal.push_back("start");
            // Both the descriptor list and the scene itself must be empty of Level2 when the start
            // callback runs, not merely marked for unloading.
            EXPECT_EQ(manager->LoadedLevelDataCount(), 0) << "the old copy left before the new one comes";
            EXPECT_EQ(scenes.GetSceneByBuildIndex(2), nullptr);
        },
        [&](float p) { progress.push_back(p); }, Note("finish"), true, true);
    EXPECT_TRUE(journal.empty()) << "the start waits for the unload";
    // Two entries mean that start and finish have both run; the next line checks their order.
    ASSERT_TRUE(RunUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "finish"}));
    // The whole list is compared, so an additional message or a load logged before the unload
    // fails the test.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[LevelManager] SceneLevel Level2 was unloaded",
                                                        "[LevelManager] Level2 automatically unloaded",
                                                        "[LevelManager] SceneLevel Level3 loaded"}));
    ASSERT_FALSE(progress.empty());
    // Sorted means never falling; equal values in neighbouring frames are allowed.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 1.0f) << "progress only while unfinished";

    // The root under the third root object; roots without one still belong to the level.
    Level* level = manager->ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetSceneObject()->GetName(), "Level 3") << "no \"(Clone)\" left";
    EXPECT_EQ(level->LevelData(), manager->ActiveLevelData());
    EXPECT_EQ(manager->GetActiveLevel<TestLevel>(), level);
    // The typed getter returns null when the active descriptor has another type, here a scene
    // level and not a template level.
    EXPECT_EQ(manager->GetActiveLevelData<PrefabLevelData>(), nullptr);
    Scene* scene = scenes.GetSceneByBuildIndex(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(level->GetSceneObject()->GetScene(), scene);
    // The level sits under the third root, yet it owns the three roots of its scene, in scene
    // order.
    ASSERT_EQ(level->RootObjects().size(), 3u);
    EXPECT_EQ(level->RootObjects()[0].Get(), scene->GetRootObjects()[0]);
    EXPECT_TRUE(level->IsActivated());
    runtime.Step(0.02);
    EXPECT_FALSE(level2) << "the unloaded copy is destroyed";
}

TEST_F(SceneLevelTest, WithoutAutoUnloadBothStayAndInactiveRootsWait) {
    LoadAndWait(0);
    LevelData* first = manager->ActiveLevelData();
    bool finished = false;
    // Empty start and progress callbacks are accepted. The two flags keep the first level loaded
    // and leave the new roots switched off.
    manager->LoadLevel(
        1, {}, {},
        [&] {
            finished = true;
            for (const auto& root : manager->ActiveLevel()->RootObjects()) EXPECT_FALSE(root->IsActiveSelf());
        },
        false, false);
    runtime.Step(0.02);
    // The new copy is counted while its scene is still loading, so a count of 2 does not mean that
    // two levels are ready.
    EXPECT_EQ(manager->LoadedLevelDataCount(), 2);
    EXPECT_EQ(manager->ActiveLevelData(), first)
        << "the previous level stays active until the new one is ready";
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    // The list keeps load order, so the newer copy is entry 1. Becoming active does not move it.
    EXPECT_EQ(manager->ActiveLevelData(), manager->GetLoadedLevelDataAt(1));
    EXPECT_FALSE(manager->ActiveLevel()->IsActivated());
    EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr);

    // With two entries the valid indexes are 0 and 1. An index past the end and a negative one
    // both return null and log one error each.
    LogCapture log;
    EXPECT_EQ(manager->GetLoadedLevelDataAt(2), nullptr);
    EXPECT_EQ(manager->GetLoadedLevelDataAt(-1), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 2);
}

TEST_F(SceneLevelTest, CopiesOfOneDescriptorUnloadOldestFirst) {
    LoadAndWait(0);
    // Automatic unload is off, so a second copy of the same descriptor joins the first.
    LoadAndWait(0, false);
    ASSERT_EQ(manager->LoadedLevelDataCount(), 2);
    Ref<LevelData> older = manager->GetLoadedLevelDataAt(0);
    Ref<LevelData> newer = manager->GetLoadedLevelDataAt(1);
    EXPECT_EQ(older->Id(), newer->Id());
    // Both copies come from the same build index and share an identifier, so only the scene
    // pointer tells which one survived.
    Scene* newerScene = newer->Level()->GetSceneObject()->GetScene();

    LogCapture log(true);
    // The argument is an index into the level sequence, not into the loaded list. It leads to
    // Level1, and the first loaded copy with that identifier is taken.
    manager->Unload(0, NoteUnload("unloaded"));
    ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"unloaded:Level1"}));
    EXPECT_TRUE(log.Contains("m_loadedLevels[0] = Level1 (BrisvaneTools.LevelManager.SceneLevelData)"));
    ASSERT_EQ(manager->LoadedLevelDataCount(), 1);
    // Removing entry 0 moves the newer copy from index 1 to index 0.
    EXPECT_EQ(manager->GetLoadedLevelDataAt(0), newer.Get());
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), newerScene);

    // An identifier that is not loaded: nothing, not even the callback.
    manager->Unload(*Asset<LevelData>("config/levels/Level2.json"), NoteUnload("never"));
    // Two frames give a wrongly queued callback the time to show up before the journal is counted.
    runtime.Step(0.02);
    runtime.Step(0.02);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SceneLevelTest, UnloadAllGoesOneAtATimeAndCallsBackOnce) {
    manager->UnloadAllLevels(NoteUnload("nothing"));
    // Nothing follows the colon because no level was unloaded; otherwise the identifier of the
    // unloaded descriptor stands there.
    EXPECT_EQ(journal, (std::vector<std::string>{"nothing:"})) << "at once when nothing is loaded";
    journal.clear();

    // Loads Level1, Level2 and Prefab in that order, which is also the order expected of the
    // unload messages.
    LoadAndWait(0);
    LoadAndWait(1, false);
    LoadAndWait(3, false);  // a template level among them
    LogCapture log(true);
    manager->UnloadAllLevels(NoteUnload("all"));
    ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }));
    // The further step would expose a second callback, and it lets pending destruction take effect
    // before ActiveLevel() is read.
    runtime.Step(0.02);
    // The single callback names the last level unloaded, not the first.
    EXPECT_EQ(journal, (std::vector<std::string>{"all:Prefab"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[LevelManager] SceneLevel Level1 was unloaded",
                                                        "[LevelManager] SceneLevel Level2 was unloaded",
                                                        "[LevelManager] PrefabLevel Prefab was destroyed"}));
    EXPECT_EQ(manager->LoadedLevelDataCount(), 0);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(manager->ActiveLevel(), nullptr) << "the active copy is gone once its destruction took effect";
}

TEST_F(SceneLevelTest, OverlappingLoadsEachTakeTheirOwnScene) {
    // A small number of objects per frame stretches the loads over several frames, so the two
    // really overlap.
    scenes.SetObjectsPerFrame(2);
    int finished = 0;
    // Automatic unload is off for both loads; otherwise the second would remove the first.
    manager->LoadLevel(
        5, {}, {}, [&] { ++finished; }, false, true);  // many objects: finishes last
    manager->LoadLevel(
        0, {}, {}, [&] { ++finished; }, false, true);
    ASSERT_TRUE(RunUntil([&] { return finished == 2; }));
    for (const auto& entry : manager->GetAllLoadedLevelData()) {
        // Both entries are scene levels here, so a failed cast is an error and not a case to skip.
        auto* data = dynamic_cast<SceneLevelData*>(entry.Get());
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->Level(), nullptr) << data->Id();
        // Compares the build index of the scene the level was found in with the one its descriptor
        // asks for. If a finished load had picked up the other load's scene, the two would differ.
        EXPECT_EQ(data->Level()->GetSceneObject()->GetScene()->GetBuildIndex(),
                  data->SceneReference().SceneBuildIndex())
            << data->Id();
        EXPECT_EQ(data->Level()->LevelData(), data);
    }
    // Big was requested first but is active at the end: the level that finishes last becomes
    // active, not the one requested last.
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "Big");
}

TEST_F(SceneLevelTest, LoadsThatCanNeverFinishReportTheFailure) {
    // Each case starts one load with the finish and fail callbacks it is given, and names the
    // error expected in the log.
    struct Case {
        const char* name;
        std::function<void(LoadCallback, LoadCallback)> load;
        const char* error;
    };
    // The order matters: the last case removes the level sequence from the shared manager, so a
    // load by index placed after it would report the missing sequence instead of its own error.
    const Case cases[] = {
        {"a scene without a scene level",
         [&](LoadCallback finish, LoadCallback fail) {
             manager->LoadLevel(4, {}, {}, finish, true, true, fail);
         },
         "[LevelManager] (NoLevel) : Level not founded in the scene 'NoLevel'!"},
        {"an index without a descriptor",
         [&](LoadCallback finish, LoadCallback fail) {
             manager->LoadLevel(-1, {}, {}, finish, true, true, fail);
         },
         "[LevelManager] The level sequence has no level for index -1"},
        {"a build index outside the build list",
         [&](LoadCallback finish, LoadCallback fail) {
             // Loads through the descriptor, so the sequence plays no part and the build index is
             // what fails.
             manager->LoadLevel(*Asset<LevelData>("config/levels/Missing.json"), {}, {}, finish, true, true,
                                fail);
         },
         "[LevelManager] SceneLevel Missing cannot load: no scene with build index 42"},
        {"no level sequence",
         [&](LoadCallback finish, LoadCallback fail) {
             manager->SetLevelSequence(nullptr);
             manager->LoadLevel(0, {}, {}, finish, true, true, fail);
         },
         "[LevelManager] No level sequence: level 0 cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // A fresh capture for each case keeps an earlier error from satisfying a later check.
        LogCapture log;
        c.load(Note("finish"), Note("fail"));
        // The result is not tested here: if neither callback comes within the limit, the journal
        // comparison below fails and names the case.
        RunUntil([&] { return !journal.empty(); }, 20);
        // One more step would reveal a finish that arrives after the failure.
        runtime.Step(0.02);
        EXPECT_EQ(journal, (std::vector<std::string>{"fail"}));
        EXPECT_TRUE(log.Contains(c.error, LogKind::Error)) << ::testing::PrintToString(log.Messages());
    }
}

TEST_F(SceneLevelTest, LoadByDescriptorUnloadsTheActiveLevel) {
    LoadAndWait(1);
    LogCapture log(true);
    bool finished = false;
    manager->LoadLevel(
        *Asset<LevelData>("config/levels/Custom.json"), {}, {}, [&] { finished = true; }, true, true);
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    // This path words its message differently from a load by index, which logs "Level2
    // automatically unloaded" without "was". A change to either text must keep them apart.
    EXPECT_TRUE(log.Contains("[LevelManager] Level2 was automatically unloaded"));
    EXPECT_EQ(manager->ActiveLevelData()->Id(), "custom-one");
    EXPECT_EQ(manager->LoadedLevelDataCount(), 1);
    EXPECT_TRUE(log.Contains("[LevelManager] SceneLevel custom-one loaded"));
}

}  // namespace
}  // namespace leveltest
