/*
 * Exercises Ref, the handle to scene objects and components. A ref must go empty once a frame step
 * or the runtime's shutdown has destroyed its target, and must keep pointing at the same component
 * when converted between component types. Each test constructs a Runtime before it creates any
 * object.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Siblings under Behaviour: neither derives from the other, so a checked cast between them has to
// fail.
struct Marker : Behaviour {};
struct Other : Behaviour {};

TEST(Ref, ResolvesUntilDestructionTakesEffectAndNeverAgainAfterSlotReuse) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("o");
    Ref<SceneObject> ref = o;
    Ref<Marker> marker = o->AddComponent<Marker>();
    Destroy(*o);
    EXPECT_EQ(ref.Get(), o) << "Destroy waits for the end of the frame";
    runtime.Step(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(ref == nullptr);
    // New objects take the freed slots; the old refs stay dead.
    for (int i = 0; i < 8; ++i) SceneObject::Create("new")->AddComponent<Marker>();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(marker.Get(), nullptr);
}

TEST(Ref, ConvertsUpwardsAndCastsDownwardsWithACheck) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("o");
    Ref<Marker> marker = o->AddComponent<Marker>();
    Ref<Component> asComponent = marker;
    EXPECT_EQ(asComponent.Get(), marker.Get());
    EXPECT_TRUE(asComponent == marker);
    EXPECT_EQ(asComponent.Cast<Marker>().Get(), marker.Get());
    EXPECT_FALSE(asComponent.Cast<Other>());
    std::unordered_set<Ref<Component>> set{asComponent, Ref<Component>(o->GetTransform())};
    EXPECT_EQ(set.size(), 2u);
    // Growing past 8 bytes or gaining a non-trivial destructor stops the build here.
    static_assert(sizeof(Ref<Marker>) == 8 && std::is_trivially_copyable_v<Ref<Marker>>);
}

TEST(Ref, EmptyAndStaleRefsReadAsAbsent) {
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.operator->(), nullptr);
    // Declared outside the block so that it outlives the runtime its object belongs to.
    Ref<SceneObject> stale;
    {
        Runtime runtime;
        stale = SceneObject::Create("short-lived");
        EXPECT_TRUE(stale);
    }
    EXPECT_FALSE(stale) << "the runtime's shutdown destroyed it";
}

}  // namespace
