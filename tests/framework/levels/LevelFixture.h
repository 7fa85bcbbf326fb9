#pragma once
// A runtime with the main scene of tests/data/levels loaded (the level manager and its
// sequence: 0 Level1, 1 Level2, 2 Level3, 3 Prefab, 4 NoLevel, 5 Big; reset index 1), and a
// journal of callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "framework/levels/LevelManager.h"
#include "framework/levels/LevelManagerTypes.h"
#include "framework/levels/PrefabLevelData.h"
#include "framework/levels/SceneLevelData.h"

namespace leveltest {

using namespace engine;
using namespace BrisvaneTools::LevelManager;
using Manager = BrisvaneTools::LevelManager::LevelManager;

// The game's own scene root stands in here.
class TestLevel : public SceneLevel {};

inline void RegisterTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    RegisterAssetsTypes(r);
    RegisterSceneTypes(r);
    RegisterLevelManagerTypes(r);
    r.Register<TestLevel>([](TypeBuilder<TestLevel>& t) { t.Name("Tests.TestLevel").Base<SceneLevel>(); });
}

struct LevelFixture : ::testing::Test {
    LevelFixture() {
        RegisterTypes();
        Assets::SetRoot(TEST_DATA_DIR "/levels");
        Assets::UnloadAll();
        scenes.LoadScene(0);
        manager = Manager::Instance();
    }
    ~LevelFixture() override {
        Templates::UnloadAll();
        Assets::UnloadAll();
    }

    // Steps frames until the condition holds (at most `limit`); false if it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) runtime.Step(0.02);
        return done();
    }
    // Loads the sequence's level for index and waits for it.
    void LoadAndWait(int index, bool autoUnload = true, bool autoActive = true) {
        bool finished = false;
        manager->LoadLevel(
            index, {}, {}, [&] { finished = true; }, autoUnload, autoActive);
        ASSERT_TRUE(RunUntil([&] { return finished; })) << "level " << index;
    }
    LoadCallback Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    UnloadCallback NoteUnload(std::string what) {
        return [this, what](const std::string& id) { journal.push_back(what + ":" + id); };
    }
    template <class T>
    T* Asset(const char* path) {
        return Assets::Load<T>(path);
    }

    Runtime runtime;
    SceneManager& scenes = SceneManager::Of(runtime);
    Manager* manager = nullptr;
    std::vector<std::string> journal;
};

}  // namespace leveltest
