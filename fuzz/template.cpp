// Template files: loaded from the assets folder, instantiated twice, released.
#include <cstdint>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::World();
    fuzz::WriteInput(fuzz::Text(data, size));
    engine::Scene& scene = runtime.CreateScene("Fuzz");
    if (engine::SceneObject* root = engine::Templates::Load(fuzz::kInputPath)) {
        engine::SceneObject* copy = engine::Instantiate(*root);
        // The second copy is made from the first, not from the template, so what Instantiate
        // returns must itself be fit to copy.
        if (copy) engine::Instantiate(*copy);
    }
    // The scene is unloaded while the template is still loaded; root must not be used after
    // UnloadAll.
    runtime.UnloadScene(scene);
    engine::Templates::UnloadAll();
    return 0;
}
