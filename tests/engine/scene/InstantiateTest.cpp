// Copies of templates and live objects: names, remapped references, creation steps.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Instantiate.h"
#include "TestTypes.h"

namespace scenetest {
namespace {

struct InstantiateTest : ::testing::Test, SceneFixture {};

TEST_F(InstantiateTest, TemplateCopyRemapsInnerReferencesAndRunsCreationInsideTheCall) {
    SceneObject* tmpl = Templates::Load("templates/Squad.json");
    ASSERT_NE(tmpl, nullptr);
    // Loading has built the whole object tree by now, yet no probe callback has written to the
    // journal.
    EXPECT_TRUE(Journal().empty()) << "a template is inert";
    EXPECT_TRUE(Templates::IsTemplate(*tmpl));
    EXPECT_EQ(FindFirstOfType<Probe>(true), nullptr) << "template components are not found by lookups";
    EXPECT_EQ(runtime.GetPersistentScene().GetRootCount(), 0u);

    SceneObject* copy = Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Squad(Clone)");
    // With no parent given, the copy becomes part of the active scene, although its template sits
    // in no scene a lookup can reach.
    EXPECT_EQ(copy->GetScene(), runtime.GetActiveScene());
    // Execution order: the early probe's creation step first, then enable steps in the same order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"wing.OnCreate", "leader.OnCreate", "wing.OnEnable",
                                                   "leader.OnEnable"}));

    auto* leader = copy->GetComponent<Probe>();
    SceneObject* wing = copy->GetTransform()->GetChild(0)->GetSceneObject();
    auto* wingProbe = wing->GetComponent<EarlyProbe>();
    ASSERT_NE(wingProbe, nullptr);
    EXPECT_EQ(leader->tag, "leader");
    // These references point inside the template, so each must lead to the matching object in the
    // copy. One still leading to the template would compare unequal here, as wing and wingProbe
    // were fetched from the copy.
    EXPECT_EQ(leader->buddy.Get(), wingProbe);
    EXPECT_EQ(leader->target.Get(), wing);
    ASSERT_EQ(leader->points.size(), 1u);
    EXPECT_EQ(leader->points[0].Get(), wing->GetTransform());
    EXPECT_EQ(leader->stats.level, 3);
    // A reference nested in a struct field is remapped just like a direct one.
    EXPECT_EQ(leader->stats.mark.Get(), wing);
    EXPECT_EQ(wing->GetTransform()->GetLocalPosition(), (Vector3{1, 0, 0}));

    leader->onPoke.Invoke();  // the persistent call was remapped to the copy's wing
    EXPECT_EQ(wingProbe->pokes, 1);
    // The template's own wing must stay at 0, otherwise the event would still be bound to the
    // template.
    EXPECT_EQ(tmpl->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<EarlyProbe>()->pokes, 0);
}

TEST_F(InstantiateTest, LiveCopyKeepsOutsideReferencesAndPlacement) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    SceneObject* original = SceneObject::Create("Unit", parent->GetTransform());
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* p = original->AddComponent<Probe>();
    p->tag = "unit";
    // Outside is not part of the copied tree, so this reference has no counterpart to be remapped
    // to and must stay as it is.
    p->target = Ref<SceneObject>(outside);
    // A reference to itself lies inside the copied tree, so the copy must end up pointing at its
    // own probe and not at p.
    p->buddy = Ref<Probe>(p);
    // This field is registered as not serialized, so the copy should show its initial value 0
    // instead of 5.
    p->runtimeOnly = 5;
    p->SetEnabled(false);
    // Drops whatever setting up the original recorded, so that the journal below holds only the
    // copy's callbacks.
    Journal().clear();

    SceneObject* copy = Instantiate(*original);
    auto* cp = copy->GetComponent<Probe>();
    EXPECT_EQ(copy->GetName(), "Unit(Clone)");
    EXPECT_EQ(cp->target.Get(), outside);
    EXPECT_EQ(cp->buddy.Get(), cp);
    EXPECT_EQ(cp->runtimeOnly, 0) << "run-time fields are not copied";
    EXPECT_FALSE(cp->IsEnabled());
    EXPECT_EQ(copy->GetTransform()->GetParent(), nullptr);
    // The parent stands at (10, 0, 0) and the unit at local (1, 2, 3), which puts it at (11, 2, 3)
    // in the world. The copy has no parent, so that sum becomes its own position.
    EXPECT_EQ(copy->GetTransform()->GetPosition(), (Vector3{11, 2, 3}))
        << "a root copy keeps the world placement";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"unit.OnCreate"}))
        << "a disabled behaviour is created, not enabled";

    // Given a parent and no third argument, the copy takes over the local values, so it may stand
    // elsewhere in the world than the original.
    SceneObject* under = Instantiate(*original, outside->GetTransform());
    EXPECT_EQ(under->GetTransform()->GetLocalPosition(), (Vector3{1, 2, 3}))
        << "local values kept under a parent";

    // The component form hands back the copy's matching component.
    Probe* viaComponent = Instantiate(*p, parent->GetTransform());
    // The call takes a component but copies the object that owns it, then finds the counterpart of
    // p in the new tree.
    ASSERT_NE(viaComponent, nullptr);
    EXPECT_NE(viaComponent, p);
    EXPECT_EQ(viaComponent->tag, "unit");
}

TEST_F(InstantiateTest, KeepingTheWorldPlacementUnderAScaledParentKeepsTheWorldScale) {
    SceneObject* original = SceneObject::Create("Unit");
    original->GetTransform()->SetLocalScale({2, 2, 2});
    original->GetTransform()->SetLocalPosition({4, 0, 0});
    SceneObject* parent = SceneObject::Create("Scaled");
    // The scale differs on each axis, so mixed-up axes would show. To keep a world scale of (2, 2,
    // 2), the child needs a local scale of (2/4, 2/0.5, 2/2) = (0.5, 4, 1).
    parent->GetTransform()->SetLocalScale({4, 0.5f, 2});
    parent->GetTransform()->SetLocalPosition({0, 1, 0});

    SceneObject* kept = Instantiate(*original, parent->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform()->GetLossyScale(), (Vector3{2, 2, 2}));
    // The parent's offset and scale must both be undone: local (1, -2, 0) gives 1*4 = 4 on x and
    // -2*0.5 + 1 = 0 on y.
    EXPECT_EQ(kept->GetTransform()->GetPosition(), (Vector3{4, 0, 0}));
    // The same as re-parenting a copy while keeping its world placement.
    SceneObject* moved = Instantiate(*original);
    moved->GetTransform()->SetParent(parent->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform()->GetLocalScale(), moved->GetTransform()->GetLocalScale());

    // With false, the local scale is taken over unchanged, so the parent's scale multiplies it and
    // the copy appears as (8, 1, 4) in the world.
    SceneObject* local = Instantiate(*original, parent->GetTransform(), false);
    EXPECT_EQ(local->GetTransform()->GetLocalScale(), (Vector3{2, 2, 2})) << "local values kept";
}

TEST_F(InstantiateTest, TemplatesNestAndRefuseToContainThemselves) {
    SceneObject* nest = Templates::Load("templates/Nest.json");
    ASSERT_NE(nest, nullptr);
    SceneObject* copy = Instantiate(*nest);
    auto* outer = copy->GetComponent<Probe>();
    SceneObject* inner = copy->GetTransform()->GetChild(0)->GetSceneObject();
    // The nested object keeps its own name; the clone suffix goes only to the root of a copy.
    EXPECT_EQ(inner->GetName(), "Inner");
    EXPECT_EQ(outer->buddy.Get(), inner->GetComponent<Probe>()) << "the copy's own nested instance";
    auto* innerWing = inner->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<EarlyProbe>();
    EXPECT_EQ(innerWing->tag, "inner-wing");
    // The inner instance's own reference must be resolved within that instance, one level below
    // the reference checked above.
    EXPECT_EQ(inner->GetComponent<Probe>()->buddy.Get(), innerWing);

    // The capture starts after the first template has been loaded and copied, so the single error
    // counted below belongs to the looping template.
    LogCapture capture;
    SceneObject* loop = Templates::Load("templates/Loop.json");
    ASSERT_NE(loop, nullptr) << "the outer level loads; the self-instance is left out";
    EXPECT_EQ(loop->GetTransform()->GetChildCount(), 0u);
    EXPECT_EQ(capture.Count(LogKind::Error), 1) << ::testing::PrintToString(capture.Messages());
    EXPECT_TRUE(capture.Contains("the template contains itself"));
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsOriginalCopiesTheOriginalAsItWas) {
    SceneObject* original = SceneObject::Create("Tree");
    SceneObject* branch = SceneObject::Create("Branch", original->GetTransform());
    // The new parent is part of the tree being copied. If children were read after the copy had
    // been attached, the copy would find itself under Branch and go on copying.
    SceneObject* copy = Instantiate(*original, branch->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->GetParent(), branch->GetTransform());
    ASSERT_EQ(copy->GetTransform()->GetChildCount(), 1u);
    // Child 0 of the copy is the copied Branch, which was empty when the call began and so has to
    // be empty here.
    EXPECT_EQ(copy->GetTransform()->GetChild(0)->GetChildCount(), 0u) << "the copy does not contain itself";
}

TEST_F(InstantiateTest, InactiveCopiesWaitForActivation) {
    SceneObject* original = SceneObject::Create("Sleeper");
    original->AddComponent<Probe>()->tag = "s";
    original->SetActive(false);
    // The probe was added while its object was still active, so what the original recorded has to
    // be removed before the copy is watched.
    Journal().clear();
    SceneObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_TRUE(Journal().empty());
    // Creation is put off, not skipped: the first activation runs the creation step and then the
    // enable step.
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"s.OnCreate", "s.OnEnable"}));
}

}  // namespace
}  // namespace scenetest
