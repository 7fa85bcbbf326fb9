// Scene files: any text builds (or is refused) without crashing, the objects it
// made copy, and their written form builds again.
#include <cstdint>

#include "engine/io/Json.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneWriter.h"
#include "fuzz/FuzzAssets.h"

namespace {

std::vector<engine::SceneObject*> Build(engine::Scene& scene, engine::Json doc) {
    engine::SceneBuilder builder("scenes/fuzz.json", std::move(doc), &scene, nullptr);
    if (builder.Begin()) builder.Finish();
    return scene.GetRootObjects();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::World();
    auto doc = engine::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    engine::Scene& scene = runtime.CreateScene("Fuzz");
    const std::vector<engine::SceneObject*> roots = Build(scene, std::move(*doc));
    for (engine::SceneObject* root : roots) engine::Instantiate(*root);
    // One frame: the new objects start, update and lay out with the values read.
    runtime.Step(1.0f / 60.0f);
    engine::Json written = engine::WriteScene(scene.GetRootObjects());
    runtime.UnloadScene(scene);
    engine::Scene& again = runtime.CreateScene("Again");
    Build(again, std::move(written));
    runtime.UnloadScene(again);
    return 0;
}
