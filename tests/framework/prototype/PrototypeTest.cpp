/*
 * Exercises a pool of scene object copies through a small counting component. SetUp builds a moved
 * and scaled list object with one authored entry under it, then steps the runtime once, which the
 * tests rely on because the entry hides itself in that step. Each test then takes copies with
 * Clone, gives them back with Unclone and compares placement, active state, hook counts and pool
 * size. Copies and copies of copies share the first original's pool, and the last tests cover
 * rectangle layout and the destruction of the original.
 */
#include "framework/core/prototype/Prototype.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using BrisvaneTools::Core::DesignPatterns::Prototype;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class Marker : public Prototype<Marker> {
public:
    // Counts hook calls per object, so a test can tell a new copy (clones is 1) from one that was
    // handed out, returned and handed out again (clones is 2).
    int clones = 0;
    int unclones = 0;

protected:
    void OnClone() override { ++clones; }
    void OnUnclone() override { ++unclones; }
};

void DescribeMarker(engine::TypeBuilder<Marker>& t) {
    t.Name("Tests.Marker").Base<engine::Behaviour>().Field("clones", &Marker::clones);
}

// A list object with an authored entry under it, started for one frame.
class PrototypeTest : public ::testing::Test {
protected:
    // The registry is global, so the types are registered once for the suite and not before each
    // test.
    static void SetUpTestSuite() {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<Marker>(&DescribeMarker);
    }

    void SetUp() override {
        list = engine::SceneObject::Create("list");
        // The parent is moved and scaled so that local and world values differ: the entry's local
        // scale of 0.5 is 1.5 in the world. A copy that took world values as its local ones would
        // fail ExpectSamePlacement.
        list->GetTransform()->SetLocalPosition({10, 0, 0});
        list->GetTransform()->SetLocalScale({3, 3, 3});
        entry = Author(list->GetTransform(), engine::TransformKind::Plain);
        runtime.Step(0.02);
    }

    Marker* Author(engine::Transform* parent, engine::TransformKind kind) {
        engine::SceneObject* object = engine::SceneObject::Create("entry", parent, kind);
        object->GetTransform()->SetLocalPosition({1, 2, 3});
        object->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        object->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        return object->AddComponent<Marker>();
    }

    // Compares the parent as well as the local values, since equal local values under different
    // parents are different places. Rotations are compared by angle, which leaves room for
    // rounding.
    static void ExpectSamePlacement(const Marker& a, const Marker& b) {
        const engine::Transform& ta = *a.GetTransform();
        const engine::Transform& tb = *b.GetTransform();
        EXPECT_EQ(ta.GetParent(), tb.GetParent());
        EXPECT_EQ(ta.GetLocalPosition(), tb.GetLocalPosition());
        EXPECT_LT(Quaternion::Angle(ta.GetLocalRotation(), tb.GetLocalRotation()), 1e-3f);
        EXPECT_EQ(ta.GetLocalScale(), tb.GetLocalScale());
    }

    engine::Runtime runtime;
    engine::SceneObject* list = nullptr;
    Marker* entry = nullptr;
};

TEST_F(PrototypeTest, TheOriginalHidesAtStartAndCopiesComeOutActiveInPlace) {
    EXPECT_FALSE(entry->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(entry->IsOriginal());
    EXPECT_EQ(entry->Original(), entry);

    // Nothing has been returned yet, so the pool is empty and both calls have to make a new
    // object.
    Marker* first = entry->Clone();
    Marker* second = entry->Clone();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (Marker* copy : {first, second}) {
        EXPECT_TRUE(copy->GetSceneObject()->IsActiveInHierarchy());
        EXPECT_FALSE(copy->IsOriginal());
        EXPECT_EQ(copy->Original(), entry);
        EXPECT_EQ(copy->clones, 1);
        ExpectSamePlacement(*entry, *copy);
    }
    runtime.Step(0.02);  // a copy's own start step leaves it shown
    EXPECT_TRUE(first->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(entry->GetSceneObject()->IsActiveSelf());
}

TEST_F(PrototypeTest, ReturnedCopiesAreHandedOutLastInFirstOut) {
    Marker* a = entry->Clone();
    Marker* b = entry->Clone();
    // Marks a with a position that the original does not have, so the check after reuse shows
    // whether Clone placed it again.
    a->GetTransform()->SetLocalPosition({7, 7, 7});
    a->Unclone();
    b->Unclone();
    b->Unclone();  // already waiting: not pooled twice
    EXPECT_FALSE(a->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(a->unclones, 1);
    EXPECT_EQ(b->unclones, 1);
    EXPECT_EQ(entry->PoolSize(), 2u);

    // The pool holds a, then b. Clone takes b first and a second, and the third call finds the
    // pool empty and makes a new copy.
    EXPECT_EQ(entry->Clone(), b);
    Marker* again = entry->Clone();
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vector3(7, 7, 7));  // kept as returned
    EXPECT_TRUE(a->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(a->clones, 2);
    Marker* fresh = entry->Clone();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(entry->PoolSize(), 0u);
}

TEST_F(PrototypeTest, UncloneOnTheOriginalDoesNothing) {
    entry->Unclone();
    EXPECT_EQ(entry->unclones, 0);
    EXPECT_EQ(entry->PoolSize(), 0u);
    EXPECT_EQ(entry->GetTransform()->GetParent(), list->GetTransform());
}

TEST_F(PrototypeTest, CopiesOfCopiesReturnToTheFirstOriginal) {
    Marker* copy = entry->Clone();
    Marker* copyOfCopy = copy->Clone();
    ASSERT_NE(copyOfCopy, nullptr);
    // Original() skips the copy in between and gives the entry, so the whole family has one pool.
    // That is why the return below raises the entry's PoolSize to 1 and leaves the copy's at 0.
    EXPECT_EQ(copyOfCopy->Original(), entry);
    ExpectSamePlacement(*copy, *copyOfCopy);

    copyOfCopy->Unclone();
    EXPECT_EQ(entry->PoolSize(), 1u);
    EXPECT_EQ(copy->PoolSize(), 0u);
    EXPECT_EQ(entry->Clone(), copyOfCopy);
}

TEST_F(PrototypeTest, UserInterfaceOriginalsAlsoGiveTheirRectangleLayout) {
    engine::SceneObject* panel = engine::SceneObject::Create("panel", nullptr, engine::TransformKind::Rect);
    Marker* row = Author(panel->GetTransform(), engine::TransformKind::Rect);
    engine::RectTransform* rect = row->GetSceneObject()->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-20, 80});
    // The row was authored after the step in SetUp, so it needs a step of its own to start before
    // it is cloned.
    runtime.Step(0.02);

    Marker* copy = row->Clone();
    ASSERT_NE(copy, nullptr);
    const engine::RectTransform* copied = copy->GetSceneObject()->GetRectTransform();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetAnchorMin(), Vector2(0, 1));
    EXPECT_EQ(copied->GetAnchorMax(), Vector2(1, 1));
    EXPECT_EQ(copied->GetPivot(), Vector2(0.5f, 1));
    EXPECT_EQ(copied->GetSizeDelta(), Vector2(-20, 80));
    ExpectSamePlacement(*row, *copy);

    // A plain original gives a plain copy.
    EXPECT_EQ(entry->Clone()->GetSceneObject()->GetRectTransform(), nullptr);
}

TEST_F(PrototypeTest, DestroyingTheOriginalTakesItsPoolButNotHandedOutCopies) {
    // Refs are used here because they test false once their object is destroyed, which a raw
    // pointer cannot show. One copy goes back to the pool and the other stays out, to compare what
    // happens to each.
    engine::Ref<Marker> pooled = entry->Clone();
    engine::Ref<Marker> out = entry->Clone();
    pooled->Unclone();
    engine::Destroy(*entry->GetSceneObject());
    runtime.Step(0.02);
    EXPECT_FALSE(pooled);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Original(), nullptr);
    out->Unclone();  // no pool to return to: hidden, nothing else
    EXPECT_FALSE(out->GetSceneObject()->IsActiveSelf());
}

}  // namespace
