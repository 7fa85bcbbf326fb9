/*
 * Builds the reflection descriptions of the level descriptors, scene roots, sequences and manager.
 * Each Describe overload gives one type its registered name, its base where one is declared, and
 * the member pointers behind its field names; RegisterLevelManagerTypes then hands the overloads
 * to the registry. The strings are separate from the C++ identifiers, so a member can be renamed
 * by changing only its pointer, while changing a string changes the name that stored data must
 * use. Run-time state, such as the list of loaded levels, is left out of the descriptions.
 */
#include "framework/levels/LevelManagerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/levels/ABTestSequences.h"
#include "framework/levels/LevelManager.h"
#include "framework/levels/PrefabLevelData.h"
#include "framework/levels/SceneLevelData.h"

namespace BrisvaneTools::LevelManager {

namespace {

using Step = LevelSequenceByLoopAndStep::Step;
using Loop = LevelSequenceByLoopAndStep::Loop;
using RoutineRunner = SceneLevelData::RoutineRunner;

void Describe(engine::TypeBuilder<SceneReference>& t) {
    t.Name("BrisvaneTools.LevelManager.SceneReference")
        .Field("sceneBuildIndex", &SceneReference::sceneBuildIndex)
        .Field("sceneName", &SceneReference::sceneName)
        .Field("scenePath", &SceneReference::scenePath);
}

// The isPublic flag belongs to the description alone and does not change C++ access. A field
// marked false here must still be reachable through its member pointer from these free functions.
void Describe(engine::TypeBuilder<LevelData>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelData")
        .Base<engine::Asset>()
        .Field("m_useCustomID", &LevelData::m_useCustomID, {.isPublic = false})
        .Field("m_id", &LevelData::m_id, {.isPublic = false});
}

void Describe(engine::TypeBuilder<SceneLevelData>& t) {
    t.Name("BrisvaneTools.LevelManager.SceneLevelData")
        .Base<LevelData>()
        .Field("m_sceneReference", &SceneLevelData::m_sceneReference, {.isPublic = false});
}

void Describe(engine::TypeBuilder<PrefabLevelData>& t) {
    t.Name("BrisvaneTools.LevelManager.PrefabLevelData")
        .Base<LevelData>()
        .Field("m_levelRef", &PrefabLevelData::m_levelRef, {.isPublic = false});
}

// LevelData and IsActivated are excluded from serialization because they belong to a running
// level: the descriptor's Load links itself to the level, and activation follows. RootObjects
// carries no such mark, although a scene load replaces its contents with the roots it finds.
void Describe(engine::TypeBuilder<Level>& t) {
    t.Name("BrisvaneTools.LevelManager.Level")
        .Base<engine::Behaviour>()
        .Field("LevelData", &Level::levelData, {.serialized = false})
        .Field("RootObjects", &Level::rootObjects)
        .Field("IsActivated", &Level::isActivated, {.serialized = false})
        .Method("SetActive", &Level::SetActive, {.params = {{"value"}}});
}

void Describe(engine::TypeBuilder<SceneLevel>& t) {
    t.Name("BrisvaneTools.LevelManager.SceneLevel").Base<Level>();
}

void Describe(engine::TypeBuilder<PrefabLevel>& t) {
    t.Name("BrisvaneTools.LevelManager.PrefabLevel").Base<Level>();
}

// An abstract base without fields of its own. It is described so that the concrete sequences can
// name it as their base.
void Describe(engine::TypeBuilder<LevelSequence>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequence").Base<engine::Asset>();
}

void Describe(engine::TypeBuilder<LevelSequenceByLoop>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequenceByLoop")
        .Base<LevelSequence>()
        .Field("m_levelsData", &LevelSequenceByLoop::m_levelsData, {.isPublic = false})
        .Field("m_resetIndex", &LevelSequenceByLoop::m_resetIndex, {.isPublic = false});
}

// Lists only the hub; the levels and the reset index come through the LevelSequenceByLoop base, so
// they must not be repeated here.
void Describe(engine::TypeBuilder<LevelSequenceByLoopAndHub>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequenceByLoopAndHub")
        .Base<LevelSequenceByLoop>()
        .Field("m_hubData", &LevelSequenceByLoopAndHub::m_hubData, {.isPublic = false});
}

// Step and Loop declare no base because they are plain structs, held by value inside the
// sequence's vectors rather than referenced as assets.
void Describe(engine::TypeBuilder<Step>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequenceByLoopAndStep.Step")
        .Field("m_levels", &Step::m_levels, {.isPublic = false});
}

void Describe(engine::TypeBuilder<Loop>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequenceByLoopAndStep.Loop")
        .Field("m_levelMin", &Loop::m_levelMin, {.isPublic = false})
        .Field("m_steps", &Loop::m_steps, {.isPublic = false});
}

// The memoised results, m_cachedLevels and m_cachedLevel, are deliberately absent: they are
// derived from the seed and the loops, so storing them could preserve answers that no longer match
// the authored data.
void Describe(engine::TypeBuilder<LevelSequenceByLoopAndStep>& t) {
    t.Name("BrisvaneTools.LevelManager.LevelSequenceByLoopAndStep")
        .Base<LevelSequence>()
        .Field("m_defaultlevel", &LevelSequenceByLoopAndStep::m_defaultlevel, {.isPublic = false})
        .Field("m_seed", &LevelSequenceByLoopAndStep::m_seed, {.isPublic = false})
        .Field("m_loops", &LevelSequenceByLoopAndStep::m_loops, {.isPublic = false});
}

void Describe(engine::TypeBuilder<ABTestSequences>& t) {
    t.Name("BrisvaneTools.LevelManager.ABTestSequences")
        .Base<engine::Behaviour>()
        .Field("m_levelSequences", &ABTestSequences::m_levelSequences, {.isPublic = false});
}

// The name comes from the class constant, so there is one place to change it. The loaded-level
// list and the active descriptor are not described, since they exist only while levels are loaded.
void Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Name(LevelManager::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("m_levelSequence", &LevelManager::m_levelSequence, {.isPublic = false})
        .Field("m_useCustomPrefabsParent", &LevelManager::m_useCustomPrefabsParent, {.isPublic = false})
        .Field("m_prefabsParent", &LevelManager::m_prefabsParent, {.isPublic = false})
        .Field("m_sceneSetupMode", &LevelManager::m_sceneSetupMode, {.isPublic = false});
}

void Describe(engine::TypeBuilder<RoutineRunner>& t) {
    t.Name(RoutineRunner::FullTypeName).Base<engine::Behaviour>();
}

}  // namespace

// Describe is an overloaded name, and each Register<T> call selects the overload that takes
// TypeBuilder<T>. A new type therefore needs both its own overload and a line here. The calls keep
// each level type's described base ahead of the types derived from it, and Step and Loop ahead of
// the sequence that contains them.
void RegisterLevelManagerTypes(engine::TypeRegistry& registry) {
    // Needed by the manager's m_sceneSetupMode field. The names are paired with the enumerators
    // explicitly, so a new enumerator must be added here as well.
    registry.Enum<LevelManager::ESceneSetupMode>(
        "BrisvaneTools.LevelManager.LevelManager.ESceneSetupMode",
        {{"DISABLE_UNUSED_SCENE", LevelManager::ESceneSetupMode::DISABLE_UNUSED_SCENE},
         {"REMOVE_UNUSED_SCENE", LevelManager::ESceneSetupMode::REMOVE_UNUSED_SCENE}});
    registry.Register<SceneReference>(Describe);
    registry.Register<LevelData>(Describe);
    registry.Register<SceneLevelData>(Describe);
    registry.Register<PrefabLevelData>(Describe);
    registry.Register<Level>(Describe);
    registry.Register<SceneLevel>(Describe);
    registry.Register<PrefabLevel>(Describe);
    registry.Register<LevelSequence>(Describe);
    registry.Register<LevelSequenceByLoop>(Describe);
    registry.Register<LevelSequenceByLoopAndHub>(Describe);
    registry.Register<Step>(Describe);
    registry.Register<Loop>(Describe);
    registry.Register<LevelSequenceByLoopAndStep>(Describe);
    registry.Register<ABTestSequences>(Describe);
    registry.Register<LevelManager>(Describe);
    registry.Register<RoutineRunner>(Describe);
}

}  // namespace BrisvaneTools::LevelManager
