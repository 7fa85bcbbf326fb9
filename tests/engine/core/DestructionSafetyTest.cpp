// Destruction that callbacks start while another destruction or an activity change is under
// way: nothing is freed while a pass still holds it (the suite runs under AddressSanitizer).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "tests/engine/core/CallbackLog.h"

using namespace engine;
using coretest::CallbackLog;
using coretest::Recorder;

namespace {

std::size_t Count(const CallbackLog& calls, const std::string& line) {
    return static_cast<std::size_t>(std::count(calls.lines.begin(), calls.lines.end(), line));
}

// A manager that unloads its level when it goes.
struct LevelOwner : Behaviour {
    Ref<Scene> level;
    void OnDestroy() override {
        if (Scene* s = level.Get(); s && s->IsLoaded()) Runtime::Current()->UnloadScene(*s);
    }
};

// Builds a level of a few nested objects and a manager (in the active scene) that owns it.
LevelOwner* MakeManagedLevel(Runtime& runtime, CallbackLog& calls) {
    Scene& level = runtime.CreateScene("Level");
    SceneObject* root = SceneObject::CreateIn(level, "level root");
    root->AddComponent<Recorder>(calls, "root");
    SceneObject* child = SceneObject::Create("child", root->GetTransform());
    child->AddComponent<Recorder>(calls, "child");
    SceneObject::CreateIn(level, "second root")->AddComponent<Recorder>(calls, "second");
    auto* owner = SceneObject::Create("manager")->AddComponent<LevelOwner>();
    owner->level = Ref<Scene>(&level);
    return owner;
}

TEST(DestructionSafety, AManagerUnloadingItsLevelFromOnDestroyOutsideAFrame) {
    CallbackLog calls;
    Runtime runtime;
    LevelOwner* owner = MakeManagedLevel(runtime, calls);
    const Ref<Scene> level = owner->level;
    DestroyImmediate(*owner->GetSceneObject());
    EXPECT_FALSE(level);
    EXPECT_EQ(calls.Only("OnDestroy").size(), 3u);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(DestructionSafety, AManagerUnloadingItsLevelFromOnDestroyAtShutdown) {
    CallbackLog calls;
    {
        Runtime runtime;
        // The manager's scene was made first, so shutdown destroys it before the level.
        MakeManagedLevel(runtime, calls);
        runtime.Step(0.02);
    }
    EXPECT_EQ(calls.Only("OnDestroy").size(), 3u);
}

// Hands its object back to a pool the moment it is switched off.
struct Pooled : Behaviour {
    void OnDisable() override { DestroyImmediate(*GetSceneObject()); }
};

TEST(DestructionSafety, AnObjectDestroyedFromItsOwnOnDisableDuringDeactivation) {
    for (const bool insideFrame : {false, true}) {
        SCOPED_TRACE(insideFrame);
        CallbackLog calls;
        Runtime runtime;
        SceneObject* parent = SceneObject::Create("parent");
        SceneObject* item = SceneObject::Create("item", parent->GetTransform());
        item->AddComponent<Pooled>();
        item->AddComponent<Recorder>(calls, "after");
        SceneObject::Create("sibling", parent->GetTransform())->AddComponent<Recorder>(calls, "sibling");
        const Ref<SceneObject> itemRef(item);
        if (insideFrame) {
            auto* switcher = SceneObject::Create("switcher")->AddComponent<Recorder>(calls, "switcher");
            switcher->onUpdate = [parent] { parent->SetActive(false); };
            runtime.Step(0.02);
        } else {
            parent->SetActive(false);
        }
        EXPECT_FALSE(itemRef) << "freed once the deactivation is over";
        EXPECT_EQ(Count(calls, "after.OnDisable"), 1u);
        EXPECT_EQ(Count(calls, "after.OnDestroy"), 1u);
        EXPECT_EQ(Count(calls, "sibling.OnDisable"), 1u);
        EXPECT_FALSE(parent->IsActiveSelf());
    }
}

}  // namespace
