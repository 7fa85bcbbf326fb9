// Transforms, component lookups and lookups across scenes.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Builds small object trees in a live runtime and checks how transforms combine, how sibling order
// is kept, and what component and scene lookups find. The empty behaviours serve only as types to
// search for. SceneObject::Create takes no runtime, so the fixture's runtime has to exist before a
// test makes its first object, and each test gets a new one. Calls that must be refused are
// checked twice over: an error is captured in the log, and the state is still the old one.
struct A : Behaviour {};
// Derives from A so that a search for the base type has to find it too.
struct B : A {};
struct C : Behaviour {};

// Rotations go through sines and cosines in floating point, so world values are compared with a
// small tolerance, not for equality.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Hierarchy : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(Hierarchy, WorldValuesComposeThroughParents) {
    Transform* parent = SceneObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = SceneObject::Create("child", parent)->GetTransform();
    // Scale applies first, then the turn, then the offset: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (12, 0, 0).
    child->SetLocalPosition({0, 0, 1});
    // +z of the parent is world +x after a 90 degree turn about y; scale 2.
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    // A round trip succeeds only if the inverse undoes offset, turn and scale in the opposite
    // order.
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(child->LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), child->GetPosition());
    ExpectNear(child->WorldToLocalMatrix().MultiplyPoint3x4(child->GetPosition()), {0, 0, 0});
    // A world position is converted back through the parent: the offset (-5, 5, 5) is turned back
    // and halved, which makes the local position (-2.5, 2.5, -2.5).
    child->SetPosition({5, 5, 5});
    ExpectNear(child->GetPosition(), {5, 5, 5});
}

TEST_F(Hierarchy, SetParentKeepsWorldValuesOnlyWhenAsked) {
    Transform* parent = SceneObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({0, 3, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* a = SceneObject::Create("a")->GetTransform();
    Transform* b = SceneObject::Create("b")->GetTransform();
    a->SetLocalPosition({1, 1, 1});
    b->SetLocalPosition({1, 1, 1});
    // Keeping the world values means new local ones: position (0.5, -1, 0.5) and scale 0.5 under a
    // parent at height 3 with scale 2.
    a->SetParent(parent, true);
    // Here the local (1, 1, 1) is kept and read anew under the parent: doubled and raised by 3, it
    // gives the world position (2, 5, 2).
    b->SetParent(parent, false);
    ExpectNear(a->GetPosition(), {1, 1, 1});
    ExpectNear(a->GetLossyScale(), {1, 1, 1});
    ExpectNear(b->GetPosition(), {2, 5, 2});
    ExpectNear(b->GetLocalPosition(), {1, 1, 1});
}

// Siblings come and go one at a time in bulk (destroyed, re-parented, moved within the list):
// the order seen afterwards is exactly that of a plain list doing the same, every index
// matches it, and a destroyed sibling is never seen again.
TEST_F(Hierarchy, ManySiblingsRemovedOneByOneKeepTheirOrder) {
    Scene* scene = runtime.GetActiveScene();
    Transform* parent = SceneObject::Create("parent")->GetTransform();
    // The parent is a root of the scene itself, so the model list has to start with it to match
    // the scene's roots.
    std::vector<Transform*> roots{parent};
    std::vector<Transform*> children;
    for (int i = 0; i < 300; ++i)
        roots.push_back(SceneObject::Create("r" + std::to_string(i))->GetTransform());
    // A fixed seed gives the same sequence of operations on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const std::size_t pick = 1 + random() % (roots.size() - 1);
        Transform* t = roots[pick];
        switch (random() % 3) {
            case 0:  // re-parent
                t->SetParent(parent, false);
                roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(pick));
                children.push_back(t);
                break;
            case 1:  // destroy
                // Destroyed at once, without a frame in between, so the sibling list has to be
                // right already for the next round.
                DestroyImmediate(*t->GetSceneObject());
                roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(pick));
                break;
            default: {  // move within the list
                // Drawn while t is still in the list. With 5 entries the largest value is 4; after
                // the erase 4 remain, and inserting at 4 appends. The index thus means the place t
                // has after the move, as it does for SetSiblingIndex.
                const int to = static_cast<int>(random() % roots.size());
                t->SetSiblingIndex(to);
                roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(pick));
                roots.insert(roots.begin() + to, t);
            }
        }
        // With one root left, the modulus at the top of the loop would be zero.
        if (roots.size() < 2) break;
    }
    std::vector<Transform*> seenRoots;
    for (SceneObject* o : scene->GetRootObjects()) seenRoots.push_back(o->GetTransform());
    EXPECT_EQ(seenRoots, roots);
    EXPECT_EQ(scene->GetRootCount(), roots.size());
    // Re-parented transforms join at the end, so the children stand in the order in which they
    // were moved.
    EXPECT_EQ(parent->GetChildren(), children);
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->GetSiblingIndex(), static_cast<int>(i));
    for (std::size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(roots[i]->GetSiblingIndex(), static_cast<int>(i));
    // Children taken back out from the front, the slow end of a plain list.
    for (Transform* c : children) c->SetParent(nullptr, false);
    EXPECT_EQ(parent->GetChildCount(), 0u);
    // A null parent turns each child back into a root of the scene, so none is lost from the
    // count.
    EXPECT_EQ(scene->GetRootCount(), roots.size() + children.size());
}

TEST_F(Hierarchy, SiblingOrderAndCycleRefusal) {
    Transform* root = SceneObject::Create("root")->GetTransform();
    Transform* x = SceneObject::Create("x", root)->GetTransform();
    Transform* y = SceneObject::Create("y", root)->GetTransform();
    Transform* z = SceneObject::Create("z", root)->GetTransform();
    x->SetAsLastSibling();
    EXPECT_EQ(root->GetChildren(), (std::vector<Transform*>{y, z, x}));
    z->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChildren(), (std::vector<Transform*>{z, y, x}));
    EXPECT_EQ(x->GetSiblingIndex(), 2);
    Transform* grandchild = SceneObject::Create("g", y)->GetTransform();
    // The path is relative to the object asked: names of children joined by slashes, without
    // root's own name.
    EXPECT_EQ(root->Find("y/g"), grandchild);
    EXPECT_EQ(root->Find("y/missing"), nullptr);

    LogCapture capture;
    // The grandchild hangs below root through y, so this would close a loop. The call logs one
    // error and leaves root without a parent.
    root->SetParent(grandchild);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(capture.Count(LogKind::Error), 1);
    // Roots keep an order in their scene too.
    Transform* second = SceneObject::Create("second")->GetTransform();
    second->SetAsFirstSibling();
    EXPECT_EQ(runtime.GetActiveScene()->GetRootObjects().front(), second->GetSceneObject());
}

TEST_F(Hierarchy, ComponentLookupsWalkChildrenDepthFirstAndParentsUpwards) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* first = SceneObject::Create("first", root->GetTransform());
    SceneObject* deep = SceneObject::Create("deep", first->GetTransform());
    SceneObject* second = SceneObject::Create("second", root->GetTransform());
    // Two levels down in the first branch, while secondA is one level down in the second. Only a
    // depth-first walk meets this one first.
    B* deepB = deep->AddComponent<B>();
    A* secondA = second->AddComponent<A>();
    C* rootC = root->AddComponent<C>();

    EXPECT_EQ(root->GetComponentInChildren<A>(), deepB) << "depth-first, derived classes count";
    EXPECT_EQ(root->GetComponentsInChildren<A>(), (std::vector<A*>{deepB, secondA}));
    EXPECT_EQ(deep->GetComponentInParent<C>(), rootC);
    EXPECT_EQ(deep->GetComponent<B>(), deepB);
    EXPECT_EQ(deep->GetComponent<C>(), nullptr);

    // Takes deep out of the default search as well: its own flag is still on, but it is no longer
    // active in the hierarchy.
    first->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<A>(), secondA);
    EXPECT_EQ(root->GetComponentInChildren<A>(true), deepB);
    C* firstC = first->AddComponent<C>();
    EXPECT_EQ(deep->GetComponentInParent<C>(), rootC) << "inactive objects on the way are skipped";
    EXPECT_EQ(deep->GetComponentInParent<C>(true), firstC);
}

TEST_F(Hierarchy, FindsAcrossLoadedScenesIncludingThePersistentOne) {
    Scene& other = runtime.CreateScene("other");
    SceneObject* inOther = SceneObject::CreateIn(other, "o");
    A* kept = SceneObject::Create("kept")->AddComponent<A>();
    // Moves the object out of the active scene into the persistent one, which the searches below
    // must still cover.
    kept->GetSceneObject()->PersistAcrossScenes();
    A* hidden = inOther->AddComponent<A>();
    inOther->SetActive(false);
    EXPECT_EQ(FindFirstOfType<A>(), kept);
    // The argument includes inactive objects. The persistent scene is searched after the others,
    // so kept comes last although it was made before hidden.
    EXPECT_EQ(FindAllOfType<A>(true), (std::vector<A*>{hidden, kept}));
    EXPECT_EQ(FindAllOfType<C>().size(), 0u);
}

// An unlisted scene (a load in progress, the holder of templates) is left out of scene lists
// and searches until it is listed; its objects work as usual meanwhile.
TEST_F(Hierarchy, UnlistedScenesStayOutOfListsAndSearchesUntilListed) {
    Scene* first = runtime.GetActiveScene();
    Scene& hidden = runtime.CreateScene("hidden", 4, SceneListing::Unlisted);
    A* inside = SceneObject::CreateIn(hidden, "o")->AddComponent<A>();
    // Only listing is held back: the component inside was created and enabled at once, as in any
    // scene.
    EXPECT_TRUE(inside->IsEnableDelivered());
    EXPECT_EQ(FindFirstOfType<A>(true), nullptr);
    EXPECT_EQ(runtime.GetLoadedScenes(true), (std::vector<Scene*>{first, &runtime.GetPersistentScene()}));
    EXPECT_EQ(runtime.FindScene("hidden"), nullptr);
    EXPECT_EQ(runtime.FindSceneByBuildIndex(4), nullptr);
    {
        LogCapture capture;
        runtime.SetActiveScene(hidden);
        EXPECT_EQ(capture.Count(LogKind::Error), 1);
    }
    EXPECT_EQ(runtime.GetActiveScene(), first);
    // The unlisted scene is the only other one, so no candidate is left to take over as active.
    runtime.UnloadScene(*first);
    EXPECT_EQ(runtime.GetActiveScene(), nullptr) << "an unlisted scene never becomes the active one";

    // Since there is no active scene at this moment, listing this one also makes it active.
    runtime.ListScene(hidden);
    EXPECT_EQ(runtime.GetActiveScene(), &hidden);
    EXPECT_EQ(FindFirstOfType<A>(), inside);
    EXPECT_EQ(runtime.GetLoadedScenes(), (std::vector<Scene*>{&hidden}));
    EXPECT_EQ(runtime.FindScene("hidden"), &hidden);
    EXPECT_EQ(runtime.FindSceneByBuildIndex(4), &hidden);
}

TEST_F(Hierarchy, RectTransformOffsetsAndRectFollowAnchorsAndPivot) {
    SceneObject* canvas = SceneObject::Create("canvas", nullptr, TransformKind::Rect);
    RectTransform* parent = canvas->GetRectTransform();
    parent->SetSizeDelta({400, 200});
    RectTransform* child = SceneObject::Create("child", parent, TransformKind::Rect)->GetRectTransform();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // With anchors on opposite corners the size is relative to the parent: 400 - 20 = 380 and 200
    // - 10 = 190. The centred pivot puts the lower corner at (-190, -95).
    child->SetSizeDelta({-20, -10});
    EXPECT_EQ(child->GetRect(), Rect(-190, -95, 380, 190));
    // The lower offset was (10, 5) and the upper (-10, -5). Moving one corner changes size and
    // position together so that the other keeps its offset.
    child->SetOffsetMin({5, 5});
    EXPECT_EQ(child->GetOffsetMin(), Vector2(5, 5));
    EXPECT_EQ(child->GetOffsetMax(), Vector2(-10, -5)) << "the other corner stays";
    // A plain transform can become a rectangle in place.
    SceneObject* plain = SceneObject::Create("plain", parent);
    Transform* kid = SceneObject::Create("kid", plain->GetTransform())->GetTransform();
    // Replaces the transform object, so the links from the child and to the parent have to move
    // over. Fetch the transform again after this call instead of keeping an earlier pointer.
    RectTransform* made = plain->UseRectTransform();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(kid->GetParent(), made);
    EXPECT_EQ(made->GetParent(), parent);
    EXPECT_EQ(plain->GetTransform(), made);
    EXPECT_TRUE(made->IsEnableDelivered());
    // Inside a batch the new rectangle takes the old transform's place in it.
    RectTransform* batched = nullptr;
    {
        CreationBatch batch;
        batched = SceneObject::Create("batched", parent)->UseRectTransform();
        // The rectangle made during the batch waits like any other component; its creation runs
        // when the block closes and the batch ends.
        EXPECT_FALSE(batched->HasCreated());
    }
    EXPECT_TRUE(batched->HasCreated());
    EXPECT_TRUE(batched->IsEnableDelivered());
}

TEST_F(Hierarchy, LayersAreZeroToThirtyOne) {
    SceneObject* o = SceneObject::Create("o");
    o->SetLayer(31);
    LogCapture capture;
    // The first values outside either end of the range are refused with one error each, and the
    // layer stays at 31.
    o->SetLayer(32);
    o->SetLayer(-1);
    EXPECT_EQ(o->GetLayer(), 31);
    EXPECT_EQ(capture.Count(LogKind::Error), 2);
}

}  // namespace
