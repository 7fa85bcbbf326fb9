/*
 * Runs a small physics world in simulated time for the tests derived from the fixture. A test
 * builds its scene with the helpers, advances it in whole fixed steps, then reads positions or the
 * contact log. The helpers return the collider for static shapes and the body for moving ones,
 * because those are what a test goes on to adjust. Callbacks are logged before any hook runs, so a
 * hook already finds its own event in the log.
 */
#pragma once
// A runtime with a physics world and helpers that build small scenes: a ground box, balls,
// boxes and capsules, and a behaviour that records contact callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace engine;

// Notes contact callbacks as "enter:<other>", "exit:<other>", "collide:<other>".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onCollide;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter:" + other.GetName());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.GetName()); }
    void OnCollisionEnter(const Collision& collision) override {
        // A collision may arrive without a collider, so a "?" stands in for the name instead of a
        // null being dereferenced.
        events.push_back("collide:" +
                         (collision.collider ? collision.collider->GetName() : std::string("?")));
        collisions.push_back(collision);
        if (onCollide) onCollide(collision);
    }
    // Matches only at the start of an event, since rfind from position 0 cannot look further
    // along. "enter:" counts entries of every object, and "enter:Ball" would count "enter:Ball2"
    // as well.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

class PhysicsScene : public ::testing::Test {
public:
    // Must stay declared before world and dt: members are initialised in declaration order and
    // both read from it.
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Of(runtime);
    const float dt = runtime.GetTime().FixedDeltaTime();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) runtime.Step(dt);
    }
    // Rounds to the nearest whole step, since the division may land just under an integer. With a
    // step of 0.02, a quotient of 24.999 for half a second would be cut to 24 without the added
    // 0.5.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / dt + 0.5f)); }

    static SceneObject* Object(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
    // A static box whose top face is at y = 0.
    BoxCollider* Ground(float bounciness = 0.0f, int layer = 0) {
        // The box is 1 high and centred at -0.5, which puts its top at 0. It reaches 20 units from
        // the origin along x and z, so anything beyond that has no floor.
        SceneObject* o = Object("Ground", {0.0f, -0.5f, 0.0f}, layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({40.0f, 1.0f, 40.0f});
        PhysicsMaterial m;
        m.bounciness = bounciness;
        box->SetMaterial(m);
        return box;
    }
    BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                           bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    Rigidbody* Ball(Vector3 position, float radius = 0.25f, float bounciness = 0.0f, int layer = 0,
                    const std::string& name = "Ball") {
        SceneObject* o = Object(name, position, layer);
        auto* body = o->AddComponent<Rigidbody>();
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        PhysicsMaterial m;
        m.bounciness = bounciness;
        sphere->SetMaterial(m);
        return body;
    }
    // The position is the capsule's centre and the height includes the round ends: at the default
    // 1.8, a centre at y = 0.9 stands on the ground with its top at 1.8.
    Rigidbody* Capsule(Vector3 position, bool kinematic, float radius = 0.3f, float height = 1.8f,
                       const std::string& name = "Capsule") {
        SceneObject* o = Object(name, position);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetKinematic(kinematic);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        return body;
    }
    static Vector3 Pos(const Component* c) { return c->GetTransform()->GetPosition(); }
};

}  // namespace physicstest
