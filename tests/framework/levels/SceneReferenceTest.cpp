// A scene reference reaches the same build-list scene by build index, path and name, loaded
// asynchronously or within the call.
#include "LevelFixture.h"
#include "engine/core/Scene.h"

namespace leveltest {
namespace {

using SceneReferenceTest = LevelFixture;

// Fills only the fields that are given. The cases below pass index -1 with a name or a path, so a
// lookup cannot succeed through the build index by accident.
SceneReference Make(int index, std::string name = "", std::string path = "") {
    SceneReference r;
    r.sceneBuildIndex = index;
    r.sceneName = std::move(name);
    r.scenePath = std::move(path);
    return r;
}

TEST_F(SceneReferenceTest, EveryFormReachesTheSameScene) {
    // This reference has all three fields and serves as the probe: whatever form loaded the scene,
    // it must find it.
    const SceneReference level2 = Make(2, "Level2", "scenes/Level2.json");
    EXPECT_TRUE(level2.IsInBuildList());
    // With index, name and path all set, the text form is the path.
    EXPECT_EQ(level2.ToString(), "scenes/Level2.json");
    EXPECT_FALSE(Make(42).IsInBuildList());

    using Load = SceneOperationHandle (SceneReference::*)(LoadSceneMode) const;
    using Unload = SceneOperationHandle (SceneReference::*)() const;
    // Holding the methods as member pointers lets one loop run the same checks on each form. Both
    // must be const methods with exactly these signatures.
    struct Case {
        const char* name;
        SceneReference reference;
        Load load;
        Unload unload;
    };
    // Each reference carries only the field under test. In the last case the name is empty and
    // only the path is set, so the methods that work by name have to use the path.
    const Case cases[] = {
        {"build index", Make(2), &SceneReference::LoadSceneByBuildIndexAsync,
         &SceneReference::UnloadSceneByBuildIndexAsync},
        {"path", Make(-1, "", "scenes/Level2.json"), &SceneReference::LoadSceneByPathAsynch,
         &SceneReference::UnloadSceneByPathAsynch},
        {"name", Make(-1, "Level2"), &SceneReference::LoadSceneByNameAsynch,
         &SceneReference::UnloadSceneByNameAsynch},
        {"name given as a path", Make(-1, "", "scenes/Level2.json"), &SceneReference::LoadSceneByNameAsynch,
         &SceneReference::UnloadSceneByNameAsynch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is passed explicitly because default arguments do not apply through a member
        // pointer.
        SceneOperationHandle load = (c.reference.*c.load)(LoadSceneMode::Additive);
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
        Scene* scene = level2.GetSceneByBuildInex();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(level2.Scene(), scene);
        EXPECT_EQ(level2.GetSceneByName(), scene);
        SceneOperationHandle unload = (c.reference.*c.unload)();
        ASSERT_NE(unload, nullptr);
        // The unload must be complete before the next case, which would otherwise find the scene
        // left by this one.
        ASSERT_TRUE(RunUntil([&] { return unload->IsDone(); }));
        EXPECT_EQ(level2.GetSceneByBuildInex(), nullptr);
    }

    // Within the call, by each form; a name outside the build list loads nothing.
    EXPECT_NE(Make(1).LoadSceneByBuildIndex(), nullptr);
    EXPECT_NE(Make(-1, "", "scenes/Level2.json").LoadSceneByPath(), nullptr);
    EXPECT_NE(Make(-1, "Level3").LoadSceneByName(), nullptr);
    // The capture begins after the successful loads, so the one error counted belongs to
    // "Nowhere".
    LogCapture log;
    EXPECT_EQ(Make(-1, "Nowhere").LoadSceneByName(), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
}

}  // namespace
}  // namespace leveltest
