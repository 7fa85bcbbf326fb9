// Template levels: copied under the prefabs parent within the call, the callback before the
// children switch on, destroyed within the call on unload.
#include "LevelFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace leveltest {
namespace {

using PrefabLevelTest = LevelFixture;

TEST_F(PrefabLevelTest, LoadsWithinTheCallAndSwitchesItsChildrenAfterTheCallback) {
    LogCapture log(true);
    Level* seen = nullptr;
    manager->LoadLevel(
        3, Note("start"), [&](float) { journal.push_back("progress"); },
        [&] {
            journal.push_back("finish");
            seen = manager->ActiveLevel();
            // A fatal assertion in a lambda leaves only the lambda, so the test body checks the
            // pointer again before using it.
            ASSERT_NE(seen, nullptr);
            for (const auto& child : {0, 1})
                EXPECT_FALSE(seen->GetTransform()->GetChild(child)->GetSceneObject()->IsActiveSelf());
        },
        true, true);
    // The journal has no "progress" entry: a template level finishes without calling the progress
    // callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "finish"})) << "ready before LoadLevel returns";
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetSceneObject()->GetName(), "Prefab Level");
    // Without a custom parent the copy hangs under the manager's own transform.
    EXPECT_EQ(seen->GetTransform()->GetParent(), manager->GetTransform());
    EXPECT_EQ(seen->LevelData(), manager->ActiveLevelData());
    ASSERT_EQ(seen->RootObjects().size(), 2u) << "a template level switches its children";
    for (const auto& child : seen->RootObjects()) EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_TRUE(seen->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[LevelManager] PrefabLevel Prefab was loaded"}));

    // Taken before the unload so that the object can still be observed afterwards.
    Ref<SceneObject> object = seen->GetSceneObject();
    manager->Unload(3, NoteUnload("unloaded"));
    EXPECT_EQ(journal.back(), "unloaded:Prefab") << "within the call";
    // Unloading switches the object off at once, but the object itself lives until the next step,
    // so both states are checked in turn.
    EXPECT_FALSE(object->IsActiveSelf());
    runtime.Step(0.02);
    EXPECT_FALSE(object);
    EXPECT_TRUE(log.Contains("[LevelManager] PrefabLevel Prefab was destroyed"));
}

TEST_F(PrefabLevelTest, CustomParentAndAnAlreadyDestroyedLevel) {
    SceneObject* holder = runtime.FindScene("Main")->GetRootObjects()[1];
    // The flag and the parent are set together before the load, because the parent is chosen when
    // the template is copied.
    manager->m_useCustomPrefabsParent = true;
    manager->m_prefabsParent = holder->GetTransform();
    // The last argument turns activation off, so the children keep the inactive state they have in
    // the template.
    LoadAndWait(3, true, false);
    Level* level = manager->ActiveLevel();
    EXPECT_EQ(level->GetTransform()->GetParent(), holder->GetTransform());
    EXPECT_FALSE(level->GetTransform()->GetChild(0)->GetSceneObject()->IsActiveSelf())
        << "left as the template had it";

    // The level object goes behind the manager's back while its descriptor is still listed. Unload
    // must cope with the missing object, still call back once and drop the entry.
    DestroyImmediate(*level->GetSceneObject());
    manager->Unload(3, NoteUnload("unloaded"));
    EXPECT_EQ(journal, (std::vector<std::string>{"unloaded:Prefab"}));
    EXPECT_EQ(manager->LoadedLevelDataCount(), 0);
}

}  // namespace
}  // namespace leveltest
