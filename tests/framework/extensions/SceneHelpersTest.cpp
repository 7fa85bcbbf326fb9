/*
 * Exercises the scene helper functions against real scene objects, with a runtime that advances
 * only when a test steps it. The fixture registers the reflected component types, then tests build
 * small hierarchies, call a helper and check the objects directly. Destruction and timers take
 * effect through frames, so those tests alternate helper calls with Frame. The remaining checks
 * read results straight after the call, and the layer mask, collision and rect ones come down to
 * plain arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/time/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/extensions/CameraX.h"
#include "framework/core/extensions/CollisionX.h"
#include "framework/core/extensions/ComponentX.h"
#include "framework/core/extensions/HierarchyX.h"
#include "framework/core/extensions/LayerMaskX.h"
#include "framework/core/extensions/ObjectX.h"
#include "framework/core/extensions/RectLayoutX.h"
#include "framework/core/extensions/SceneObjectX.h"
#include "framework/core/extensions/TimeX.h"

namespace Ext = BrisvaneTools::Core::Extensions;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace HelperFixtures {

class Tag : public engine::Behaviour {};

// Carries the kinds of data the copy helpers are tested on: a plain field, a container and a value
// reachable only through an accessor pair.
class Tuned : public engine::Behaviour {
public:
    float power = 1.0f;
    std::vector<int> steps;
    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }

private:
    // Private, so the type description reaches it through the Level property instead of a field
    // entry.
    int m_level = 0;
};

// A subclass declares its own field; the base's fields are not its own.
class Boosted : public Tuned {
public:
    float boost = 0.0f;
};

void DescribeTuned(engine::TypeBuilder<Tuned>& t) {
    t.Name("Fixtures.Tuned")
        .Base<engine::Behaviour>()
        .Property("Level", &Tuned::Level, &Tuned::SetLevel)
        .Field("power", &Tuned::power)
        .Field("steps", &Tuned::steps);
}
// Lists boost alone and names Tuned as the base, which is what lets a helper tell declared fields
// from inherited ones.
void DescribeBoosted(engine::TypeBuilder<Boosted>& t) {
    t.Name("Fixtures.Boosted").Base<Tuned>().Field("boost", &Boosted::boost);
}

}  // namespace HelperFixtures

namespace {

using namespace HelperFixtures;

class SceneHelpersTest : public ::testing::Test {
protected:
    // Runs before each test against the global registry, so the same types are registered
    // repeatedly in one process. Tuned goes before Boosted, which names it as its base.
    void SetUp() override {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<Tuned>(DescribeTuned);
        engine::TypeRegistry::Global().Register<Boosted>(DescribeBoosted);
    }
    // Deferred work such as destruction shows up only after this call.
    void Frame(double dt = 1.0 / 60.0) { m_runtime.Step(dt); }
    SceneObject* Child(SceneObject& parent, const char* name) {
        return SceneObject::Create(name, parent.GetTransform());
    }

    // As a fixture member it is built before SetUp and anew for each test, so a runtime exists
    // whenever a test creates scene objects.
    engine::Runtime m_runtime;
};

TEST_F(SceneHelpersTest, ChildrenListsAndDestruction) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = Child(*root, "a");
    SceneObject* b = Child(*root, "b");
    SceneObject* c = Child(*root, "c");
    // A Tag two levels down must not turn up in the typed search below, which covers direct
    // children and so finds just the one on b.
    Child(*a, "grandchild")->AddComponent<Tag>();
    b->AddComponent<Tag>();
    const std::vector<engine::Transform*> children = Ext::HierarchyX::GetOnlyChildren(*root->GetTransform());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->GetSceneObject(), a);
    EXPECT_EQ(children[2]->GetSceneObject(), c);
    EXPECT_EQ(Ext::HierarchyX::GetOnlyChildrenOfType<Tag>(*root->GetTransform()),
              std::vector<Tag*>{b->GetComponent<Tag>()});

    // A Ref tests false once its object is destroyed, so it can be checked after the frame, when
    // the raw pointers a, b and c would dangle.
    Ref<SceneObject> ra(a), rb(b), rc(c);
    Ext::HierarchyX::SafeDestroyChildrenOfType<Tag>(*root->GetTransform());
    EXPECT_TRUE(rb);  // only at the end of the frame
    Frame();
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb);
    Ext::HierarchyX::SafeDestroyChildren(*root->GetTransform(), true);
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    Tag* tag = root->AddComponent<Tag>();
    // The null return lets a caller destroy and clear its pointer in one assignment. Only the
    // component goes; root itself must survive to be queried after the frame.
    EXPECT_EQ(Ext::ObjectX::SafeDestroy(tag), nullptr);
    Frame();
    EXPECT_EQ(root->GetComponent<Tag>(), nullptr);
}

TEST_F(SceneHelpersTest, GetOrAddAndCopyComponents) {
    SceneObject* obj = SceneObject::Create("obj");
    Tuned* first = Ext::ComponentX::GetOrAddComponent<Tuned>(*obj);
    EXPECT_EQ(Ext::ComponentX::GetOrAddComponent<Tuned>(*obj), first);
    EXPECT_EQ(obj->GetComponents<Tuned>().size(), 1u);

    // All three values differ from the defaults (1, empty, 0), so a copy that was merely
    // default-constructed would fail.
    first->power = 3.5f;
    first->steps = {1, 2};
    first->SetLevel(4);
    SceneObject* target = SceneObject::Create("target");
    Tuned* copy = Ext::ComponentX::CopyComponent(*target, *first);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->power, 3.5f);
    EXPECT_EQ(copy->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->Level(), 4);

    // Only the fields the class itself declares.
    Boosted* source = obj->AddComponent<Boosted>();
    source->boost = 2.0f;
    // The inherited power is changed to 9 as a trap: the other object must keep its default 1.
    // Since boost does arrive, the fields copied are those of the object's actual class, Boosted,
    // and not those of the template argument, Tuned.
    source->power = 9.0f;
    Boosted* other = target->AddComponent<Boosted>();
    EXPECT_EQ(Ext::ComponentX::CopyFieldsOf<Tuned>(*other, *source), other);
    EXPECT_FLOAT_EQ(other->boost, 2.0f);
    EXPECT_FLOAT_EQ(other->power, 1.0f);
    // Different classes: nothing copied.
    EXPECT_EQ(Ext::ComponentX::CopyFieldsOf<Tuned>(*copy, *source), nullptr);
    // Still 3.5 from the first copy. A value of 9 would mean a Boosted source had been written
    // into a plain Tuned, which being related by inheritance does not permit.
    EXPECT_FLOAT_EQ(copy->power, 3.5f);
}

TEST_F(SceneHelpersTest, SetLayerAndClosestObject) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = Child(*root, "child");
    SceneObject* grandchild = Child(*child, "grandchild");
    // Without recursion the grandchild stays on layer 0; the second call, with recursion, must
    // reach both levels below root.
    Ext::SceneObjectX::SetLayer(*root, 7, false);
    EXPECT_EQ(root->GetLayer(), 7);
    EXPECT_EQ(grandchild->GetLayer(), 0);
    Ext::SceneObjectX::SetLayer(*root, 9, true);
    EXPECT_EQ(child->GetLayer(), 9);
    EXPECT_EQ(grandchild->GetLayer(), 9);

    EXPECT_EQ(Ext::SceneObjectX::FindClosestObjectsOfType<Tag>({0, 0, 0}), nullptr);
    const auto place = [](const char* name, Vector3 p) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetLocalPosition(p);
        return o->AddComponent<Tag>();
    };
    // The two tied objects are both at distance 2 from the origin, and the one created first has
    // to win.
    Tag* tieFirst = place("tie first", {2, 0, 0});
    place("tie second", {-2, 0, 0});
    place("far", {0, 0, 9});
    // At distance 0.5 this would be the nearest of all, so the result shows that inactive objects
    // are skipped.
    Tag* inactive = place("inactive", {0.5f, 0, 0});
    inactive->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Ext::SceneObjectX::FindClosestObjectsOfType<Tag>({0, 0, 0}), tieFirst);
}

TEST_F(SceneHelpersTest, LayerMasksAndCameraCulling) {
    // In 0b1010 bits 1 and 3 are set, so layer 3 is in and layer 2 is not. Layer 35 wraps to 35 -
    // 32 = 3.
    EXPECT_TRUE(Ext::LayerMaskX::Contains(0b1010, 3));
    EXPECT_FALSE(Ext::LayerMaskX::Contains(0b1010, 2));
    EXPECT_TRUE(Ext::LayerMaskX::Contains(0b1010, 35));  // modulo 32
    // Layer 31 is the sign bit of a 32-bit int, so Contains has to accept a masked value that is
    // negative.
    EXPECT_TRUE(Ext::LayerMaskX::Contains(engine::LayerMask::Of(31), 31));

    engine::Camera* camera = SceneObject::Create("camera")->AddComponent<engine::Camera>();
    camera->SetCullingMask(0);
    Ext::CameraX::LayerCullingShow(*camera, "UI");
    EXPECT_EQ(camera->GetCullingMask(), 1 << engine::Layers::UI);
    EXPECT_TRUE(Ext::CameraX::LayerCullingIncludes(*camera, "UI"));
    Ext::CameraX::LayerCullingShow(*camera, 0b11);
    EXPECT_TRUE(Ext::CameraX::LayerCullingIncludes(*camera, 0b10));
    Ext::CameraX::LayerCullingHide(*camera, "UI");
    // A name that matches no layer removes nothing: once UI is hidden, exactly the 0b11 shown by
    // number must be left.
    Ext::CameraX::LayerCullingHide(*camera, "no such layer");
    EXPECT_EQ(camera->GetCullingMask(), 0b11);
    EXPECT_FALSE(Ext::CameraX::LayerCullingIncludes(*camera, "Goal"));
    // Only the sign bit in common reads as a negative number: not included.
    camera->SetCullingMask(INT_MIN);
    EXPECT_FALSE(Ext::CameraX::LayerCullingIncludes(*camera, INT_MIN));
}

TEST_F(SceneHelpersTest, RectInsetsSetTheOffsets) {
    SceneObject* panel = SceneObject::Create("panel");
    engine::RectTransform* rt = panel->UseRectTransform();
    Ext::RectLayoutX::SetLeft(*rt, 10);
    Ext::RectLayoutX::SetBottom(*rt, 20);
    Ext::RectLayoutX::SetRight(*rt, 30);
    // Insets are positive inwards. Left and bottom go into the minimum offset as given, while
    // right and top are negated in the maximum one, so 30 and 40 become -30 and -40. Each setter
    // must leave the other axis of its corner alone.
    Ext::RectLayoutX::SetTop(*rt, 40);
    EXPECT_EQ(rt->GetOffsetMin(), engine::Vector2(10, 20));
    EXPECT_EQ(rt->GetOffsetMax(), engine::Vector2(-30, -40));
}

TEST_F(SceneHelpersTest, CollisionAverages) {
    engine::Collision collision;
    // With no contacts there is nothing to divide by, and the expected answer is the zero vector.
    EXPECT_EQ(Ext::CollisionX::GetAverageCenter(collision), Vector3::Zero());
    collision.contacts.resize(2);
    collision.contacts[0].point = {0, 0, 0};
    collision.contacts[0].normal = {0, 1, 0};
    collision.contacts[1].point = {2, 4, 0};
    collision.contacts[1].normal = {1, 0, 0};
    EXPECT_EQ(Ext::CollisionX::GetAverageCenter(collision), Vector3(1, 2, 0));
    // The normals sum to (1, 1, 0), which has length 1.414, so the unit result has 0.7071 on both
    // axes. A plain mean would give 0.5.
    const Vector3 n = Ext::CollisionX::GetAverageNormal(collision);
    EXPECT_NEAR(n.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(n.y, 0.7071f, 1e-3f);
}

TEST_F(SceneHelpersTest, TimersFollowScaledGameTime) {
    const double start = engine::Time::GameTime();
    EXPECT_FALSE(Ext::TimeX::IsTimeUp(start, 1.0));
    EXPECT_FLOAT_EQ(Ext::TimeX::TimeProgression(start, 1.0), 0.0f);
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_NEAR(Ext::TimeX::TimeProgression(start, 1.0), 0.5f, 1e-4f);
    // Ten frames at scale 0 add nothing to game time. Counted in real time they would bring the
    // total to 1.5 s and the timer would be up.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_FALSE(Ext::TimeX::IsTimeUp(start, 1.0));
    engine::Time::SetTimeScale(1.0f);
    // Game time reaches 0.5 + 0.6 = 1.1 s, clearly past the duration whatever the rounding of the
    // steps, and progression must still stop at 1.
    for (int i = 0; i < 6; ++i) Frame(0.1);
    EXPECT_TRUE(Ext::TimeX::IsTimeUp(start, 1.0));
    EXPECT_FLOAT_EQ(Ext::TimeX::TimeProgression(start, 1.0), 1.0f);
    // A zero duration counts as complete instead of dividing by zero.
    EXPECT_FLOAT_EQ(Ext::TimeX::TimeProgression(start, 0.0), 1.0f);
}

}  // namespace
