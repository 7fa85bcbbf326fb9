// Raycasts against colliders, layer names and masks, and the pair tracker's bookkeeping.
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

// One column of shapes above the origin for rays to pick from: ground top at 0, capsule top at
// 1.8, marker top at 3.5. The badge stands apart at x = 2 with its top at 1.4. No test here steps
// the runtime, so the queries work on the scene exactly as built.
class PhysicsRaycasts : public PhysicsScene {
public:
    static constexpr int kMarkerLayer = 12;
    Rigidbody* capsule = nullptr;
    SphereCollider* marker = nullptr;  // a trigger above the capsule
    BoxCollider* badge = nullptr;      // a second collider of the capsule's body, off to the side

    void SetUp() override {
        Ground();
        capsule = Capsule({0.0f, 0.9f, 0.0f}, true);
        // The child gets a collider but no Rigidbody of its own, which makes its shape part of the
        // capsule's body.
        SceneObject* side = SceneObject::Create("Badge", capsule->GetTransform());
        side->GetTransform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
        badge = side->AddComponent<BoxCollider>();
        SceneObject* m = Object("Marker", {0.0f, 3.0f, 0.0f}, kMarkerLayer);
        marker = m->AddComponent<SphereCollider>();
        marker->SetTrigger(true);
    }
    // A range of 100 reaches the ground from the heights used here. Pass found to tell a miss from
    // a hit without inspecting the returned struct.
    RaycastHit Down(Vector3 from, LayerMask mask, bool triggers, bool* found = nullptr) {
        RaycastHit hit;
        const bool ok = Physics::Raycast(Ray(from, Vector3::Down()), hit, 100.0f, mask, triggers);
        if (found) *found = ok;
        return hit;
    }
};

TEST_F(PhysicsRaycasts, FromAboveFindsTheNearestColliderThatPassesTheFilters) {
    struct Case {
        const char* name;
        LayerMask mask;
        bool triggers;
        const char* expected;
        float y;
    };
    const LayerMask all = LayerMask::Everything();
    // From y = 10 the marker is hit after 6.5 and the capsule after 8.2. Inverting the mask of
    // layer 0 drops the capsule and the ground but keeps the marker's layer 12.
    const Case cases[] = {
        {"triggers count", all, true, "Marker", 3.5f},
        {"triggers ignored", all, false, "Capsule", 1.8f},
        {"mask without the capsule's layer", ~LayerMask::Of(0), true, "Marker", 3.5f},
        {"mask of nothing", LayerMask::Nothing(), true, "", 0.0f},
    };
    for (const Case& c : cases) {
        bool found = false;
        const RaycastHit hit = Down({0.0f, 10.0f, 0.0f}, c.mask, c.triggers, &found);
        // A case expects a hit exactly when its expected name has at least one character.
        EXPECT_EQ(found, c.expected[0] != '\0') << c.name;
        if (!found) {
            EXPECT_FALSE(hit.collider) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.collider) << c.name;
        EXPECT_EQ(hit.collider->GetName(), c.expected) << c.name;
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(hit.distance, 10.0f - c.y, 1e-3f) << c.name;
        EXPECT_GT(hit.normal.y, 0.999f) << c.name;
    }
}

TEST_F(PhysicsRaycasts, NamesTheCollidersOwnBodyAndRespectsMaxDistance) {
    // The badge is centred at the capsule's 0.9 and is 1 high, so the ray meets it at 1.4. The hit
    // names the child's collider but the parent's body.
    RaycastHit hit = Down({2.0f, 10.0f, 0.0f}, LayerMask::Everything(), false);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider.Get(), badge) << "the body's second shape, not its first";
    EXPECT_EQ(hit.rigidbody.Get(), capsule);
    EXPECT_NEAR(hit.point.y, 1.4f, 1e-3f);

    // A range of 5 from y = 10 ends at y = 5, above everything in the scene.
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::Down()), hit, 5.0f,
                                  LayerMask::Everything(), false))
        << "the capsule top is 8.2 away";
}

// There is no step between a change and the next ray, so a query has to pick up moved transforms
// and disabled colliders by itself. The badge moves along to x = 7, leaving only the ground under
// x = 5 once the capsule is disabled.
TEST_F(PhysicsRaycasts, SeesTransformMovesAndDisabledCollidersAtOnce) {
    capsule->GetTransform()->SetPosition({5.0f, 0.9f, 0.0f});
    RaycastHit hit = Down({5.0f, 10.0f, 0.0f}, LayerMask::Everything(), false);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->GetName(), "Capsule");
    capsule->GetComponent<CapsuleCollider>()->SetEnabled(false);
    hit = Down({5.0f, 10.0f, 0.0f}, LayerMask::Everything(), false);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->GetName(), "Ground");
}

TEST(PhysicsLayerMasks, NamesMasksAndLookups) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Goal"), Layers::Goal);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the result is 1 + 256 = 257 and not an error.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Goal", "Nope"}).value, (1u << 0) | (1u << 8));
    // Contains wraps the index, 40 % 32 = 8, whereas LayerToName above gives no name for 40.
    EXPECT_TRUE(LayerMask::Of(8).Contains(40)) << "layers are taken modulo 32";
    LayerMask::SetLayerName(13, "Bench");
    EXPECT_EQ(LayerMask::NameToLayer("Bench"), 13);
    // Layer names are static state shared by the whole process, so the test takes its own name out
    // again.
    LayerMask::SetLayerName(13, "");
    EXPECT_EQ(LayerMask::NameToLayer("Bench"), -1);
}

TEST(PhysicsContactTracker, ReportsBeginningsAndEndsOnceInSerialOrder) {
    ContactTracker tracker;
    // Make puts the smaller serial first, so (5, 2) and (2, 5) are the same pair and begin once.
    // The changes come out sorted, with {1, 3} ahead of {2, 5}.
    auto changes = tracker.Update(
        {ColliderPair::Make(5, 2, true), ColliderPair::Make(1, 3, false), ColliderPair::Make(2, 5, true)});
    EXPECT_EQ(changes.began, (std::vector<ColliderPair>{{1, 3, false}, {2, 5, true}}));
    EXPECT_TRUE(changes.ended.empty());

    // Same pairs again: nothing new. A pair changing kind ends and begins.
    changes = tracker.Update({ColliderPair::Make(1, 3, false), ColliderPair::Make(2, 5, false)});
    // The flag is part of a pair's identity: when {2, 5} turns from true to false, the old pair
    // ends and the new one begins in the same update.
    EXPECT_EQ(changes.began, (std::vector<ColliderPair>{{2, 5, false}}));
    EXPECT_EQ(changes.ended, (std::vector<ColliderPair>{{2, 5, true}}));

    // Remove hands back the pairs it drops, so the caller can report their ends. The next update
    // then stays silent about them.
    EXPECT_EQ(tracker.Remove(5), (std::vector<ColliderPair>{{2, 5, false}}));
    changes = tracker.Update({ColliderPair::Make(1, 3, false)});
    EXPECT_TRUE(changes.began.empty());
    EXPECT_TRUE(changes.ended.empty()) << "a removed collider's pairs do not end twice";
}

}  // namespace
}  // namespace physicstest
