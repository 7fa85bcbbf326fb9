// One fixed physics step of a match: a ball, 12 capsule players moved each step the way the
// match moves them (velocities cleared, then moved to their next position), and a static
// pitch (ground, four walls, the goal trigger on the "Goal" layer). Reports the time per step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

void PhysicsMatchStep(benchmark::State& state) {
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Of(runtime);
    Box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 40.0f});
    Box("WallLeft", {-10.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f});
    Box("WallRight", {10.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f});
    Box("WallBack", {0.0f, 1.0f, -20.5f}, {20.0f, 2.0f, 1.0f});
    Box("WallFront", {0.0f, 1.0f, 20.5f}, {20.0f, 2.0f, 1.0f});
    Box("Goal", {0.0f, 1.0f, 19.0f}, {6.0f, 2.0f, 2.0f}, Layers::Goal, true);

    SceneObject* ballObject = SceneObject::Create("Ball");
    ballObject->GetTransform()->SetPosition({0.0f, 0.25f, 0.0f});
    auto* ball = ballObject->AddComponent<Rigidbody>();
    ball->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    ballObject->AddComponent<SphereCollider>()->SetRadius(0.25f);

    std::vector<Rigidbody*> players;
    for (int i = 0; i < 12; ++i) {
        SceneObject* o = SceneObject::Create("Player");
        o->GetTransform()->SetPosition({-8.0f + 1.45f * i, 0.9f, (i % 2 ? 5.0f : -5.0f)});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        players.push_back(body);
    }

    const float dt = runtime.GetTime().FixedDeltaTime();
    long step = 0;
    for (auto _ : state) {
        // Players circle about their start; the ball is kicked now and then.
        for (std::size_t i = 0; i < players.size(); ++i) {
            Rigidbody* p = players[i];
            p->SetVelocity(Vector3::Zero());
            p->SetAngularVelocity(Vector3::Zero());
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
            p->MovePosition(p->GetPosition() + Vector3{std::cos(a), 0.0f, std::sin(a)} * (4.0f * dt));
        }
        if (step % 100 == 0) ball->AddForce({3.0f, 4.0f, 12.0f}, ForceMode::VelocityChange);
        world.Step(dt);
        ++step;
    }
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}
BENCHMARK(PhysicsMatchStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
