// Instantiating a 100-object template (a root with 99 descendants, each carrying a
// behaviour with plain fields, a list and references inside the hierarchy) 1,000 times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"

namespace {

using namespace engine;

// Measures copying a whole object tree through the type registry. Describe registers the fields
// and the method of Piece, BuildTemplate makes the tree, and the benchmark makes 1,000 copies per
// round and destroys them off the clock. The references in the tree point to its own objects, so a
// copy involves redirecting them as well as copying values. Types are registered before the
// template is built and copied.
class Piece : public Behaviour {
public:
    std::string label = "piece";
    float speed = 1.0f;
    int level = 1;
    Vector3 offset;
    Ref<SceneObject> parentObject;
    Ref<Piece> neighbour;
    std::vector<Ref<Transform>> path;
    EventList<> onHit;
    void Hit() {}
};

// The name "Hit" must stay the same as the one BuildTemplate gives to AddPersistentCall, which
// refers to the method by string.
void Describe(TypeBuilder<Piece>& t) {
    t.Name("Bench.Piece")
        .Base<Behaviour>()
        .Field("label", &Piece::label)
        .Field("speed", &Piece::speed)
        .Field("level", &Piece::level)
        .Field("offset", &Piece::offset)
        .Field("parentObject", &Piece::parentObject)
        .Field("neighbour", &Piece::neighbour)
        .Field("path", &Piece::path)
        .Field("onHit", &Piece::onHit)
        .Method("Hit", &Piece::Hit);
}

// 1 root, 9 children, 10 grandchildren each: 100 objects; held under an inactive holder
// as templates are, so the original never runs.
SceneObject* BuildTemplate() {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->SetActive(false);
    SceneObject* root = SceneObject::Create("Root", holder->GetTransform());
    // Filled depth first: the root is piece 0, Child0 is 1, its leaves are 2 to 11, and Child1 is
    // 12.
    std::vector<Piece*> pieces{root->AddComponent<Piece>()};
    for (int i = 0; i < 9; ++i) {
        SceneObject* child = SceneObject::Create("Child" + std::to_string(i), root->GetTransform());
        pieces.push_back(child->AddComponent<Piece>());
        for (int j = 0; j < 10; ++j) {
            SceneObject* leaf = SceneObject::Create("Leaf" + std::to_string(j), child->GetTransform());
            pieces.push_back(leaf->AddComponent<Piece>());
        }
    }
    // A second pass, because a neighbour may be a piece that the first pass had not yet made.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece* p = pieces[i];
        // This is the root for every piece, the leaves included, and not the direct parent.
        p->parentObject = Ref<SceneObject>(root);
        // The modulo closes the ring: piece 99 gets (99 + 1) % 100 = 0, the root's piece.
        p->neighbour = Ref<Piece>(pieces[(i + 1) % pieces.size()]);
        p->path = {Ref<Transform>(root->GetTransform()), Ref<Transform>(p->GetTransform())};
        p->onHit.AddPersistentCall({Ref<Object>(pieces[0]), "Hit", std::nullopt});
    }
    return root;
}

void BM_Instantiate100ObjectTemplate1000Times(benchmark::State& state) {
    RegisterCoreTypes(TypeRegistry::Global());
    TypeRegistry::Global().Register<Piece>(Describe);
    Runtime runtime;
    SceneObject* tmpl = BuildTemplate();
    std::vector<SceneObject*> copies;
    // Reserved up front, and clear() keeps the capacity, so the timed loop does not pay for
    // growing the vector.
    copies.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) copies.push_back(Instantiate(*tmpl));
        benchmark::DoNotOptimize(copies.data());
        state.PauseTiming();
        // Without this, 1,000 × 100 = 100,000 more objects would stay alive after each round and
        // slow the later ones.
        for (SceneObject* c : copies) DestroyImmediate(*c);
        copies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["objects"] = 100;
}
BENCHMARK(BM_Instantiate100ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
