/*
 * Describes the three board components to the type registry: the name each goes by, its base and
 * the members that can be reached by name. Members set up in advance keep the default field
 * options, while state that changes during play is marked as not serialized through RunTime.
 */
#include "game/board/BoardTypes.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"

namespace {

// Options not named here keep their defaults.
engine::FieldOptions RunTime() {
    return {.serialized = false};
}

// The strings are separate from the C++ names: renaming a member does not change the name it is
// registered under.
void Describe(engine::TypeBuilder<MergerManager>& t) {
    t.Name(MergerManager::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("AllyPrefab", &MergerManager::AllyPrefab)
        .Field("Slots", &MergerManager::Slots, RunTime())
        .Field("BenchSlots", &MergerManager::BenchSlots, RunTime())
        .Field("skillPickedUp", &MergerManager::skillPickedUp, RunTime())
        .Method("HideSlots", &MergerManager::HideSlots);
}

void Describe(engine::TypeBuilder<MergerSlot>& t) {
    t.Name("MergerSlot")
        .Base<engine::Behaviour>()
        .Field("HoveredFX", &MergerSlot::HoveredFX)
        .Field("Available", &MergerSlot::Available, RunTime())
        .Field("CanMerge", &MergerSlot::CanMerge, RunTime())
        .Field("CurrentPlayer", &MergerSlot::CurrentPlayer, RunTime());
}

void Describe(engine::TypeBuilder<MergerDragObject>& t) {
    t.Name("MergerDragObject")
        .Base<engine::Behaviour>()
        .Field("minReleaseDistance", &MergerDragObject::minReleaseDistance)
        .Field("GameCollider", &MergerDragObject::GameCollider)
        .Field("MergeCollider", &MergerDragObject::MergeCollider)
        .Field("CurrentSlot", &MergerDragObject::CurrentSlot, RunTime());
}

}  // namespace

void RegisterBoardTypes(engine::TypeRegistry& registry) {
    // Describe is overloaded; the class given to Register picks the overload by its TypeBuilder
    // parameter.
    registry.Register<MergerManager>(Describe);
    registry.Register<MergerSlot>(Describe);
    registry.Register<MergerDragObject>(Describe);
}
