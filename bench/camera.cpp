// One frame of shake composition with N shakes playing on the rendering camera: every
// shake's noise matrix, their product and the camera's view.
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/vcam/CameraBrain.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraManagerTypes.h"

namespace {

using namespace BrisvaneTools::CameraManager;
using Manager = BrisvaneTools::CameraManager::CameraManager;

// Google Benchmark may call this several times while it settles the iteration count. The runtime
// and its shakes are made new in each call, so shakes do not pile up.
void BM_ComposeShakes(benchmark::State& state) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterCoreTypes(registry);
    engine::RegisterAssetsTypes(registry);
    RegisterCameraManagerTypes(registry);
    engine::Runtime runtime;
    engine::SceneObject* rig = engine::SceneObject::Create("Main Camera");
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<engine::CameraBrain>();
    Manager* manager = rig->AddComponent<Manager>();
    for (int i = 0; i < state.range(0); ++i) {
        manager->ShakePlay(Shake::SmoothTypes::EaseInOut, Shake::NoiseTypes::Perlin, {0.3f, 0.3f, 0.0f},
                           {0.0f, 0.0f, 2.0f}, 10.0f);
    }
    // The loop alone is timed, and it contains no runtime step, so it measures composing the
    // shakes started above and not a whole frame.
    for (auto _ : state) manager->ComposeShakes();
    engine::Assets::UnloadAll();
}
// Runs with 1 and with 4 shakes: the difference between the two times, divided by 3, estimates the
// cost of one more shake.
BENCHMARK(BM_ComposeShakes)->Arg(1)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
