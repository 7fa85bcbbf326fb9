// The camera framework's demo: the renderer's test scene seen through two managed virtual
// cameras. At frame 10 the view blends from the wide camera to the close one over 1.5 s;
// at frame 40 a looping shake starts (moving and rolling the view) and stops at frame 160.
//   camera-demo [--screenshot PATH] [--frames N] [--no-shake] [--hidden] [--headless] [--help]
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AppCommandLine.h"
#include "engine/render/AppHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScene.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VcamTypes.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraManagerTypes.h"
#include "framework/camera/ManagedCameras.h"

namespace {

using namespace BrisvaneTools::CameraManager;
using Manager = BrisvaneTools::CameraManager::CameraManager;

// Sets up two managed virtual cameras over the renderer's test scene and plays a timed sequence on
// them. main builds the scene first, turns its main camera into the rig that carries the brain and
// the manager, and only then creates the virtual cameras and cuts to the wide one. DemoScript
// takes over once the loop runs, counting frames to start the blend, start the shake and stop it.
// Its fields are filled in before the loop starts, so its first update already sees them.
constexpr const char* kUsage =
    "usage: camera-demo [--screenshot PATH] [--frames N] [--no-shake] [--hidden] [--headless] [--touch] "
    "[--notch] [--help]\n"
    "  --screenshot PATH  run on a fixed step and save the last frame\n"
    "  --no-shake         the same frames without the shake, to compare\n";

// The object is posed before the components are added, and the VirtualCamera is in place by the
// time ManagedVirtualCamera is added. The returned reference points to a component held by the
// scene object, so the caller does not own it.
ManagedVirtualCamera& MakeCamera(const char* name, engine::Vector3 position, engine::Vector3 lookAt) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->LookAt(lookAt);
    object->AddComponent<engine::VirtualCamera>();
    return *object->AddComponent<ManagedVirtualCamera>();
}

// Each event compares the frame counter for equality, so it fires once and is not repeated later.
// A run with fewer frames than an event's number ends without reaching it.
class DemoScript : public engine::Behaviour {
public:
    engine::Ref<ManagedCamera> wide;
    engine::Ref<ManagedCamera> close;
    bool shake = true;

private:
    void OnUpdate() override {
        // Counted before the tests, so the first update is frame 1.
        ++m_frame;
        // At 60 steps a second, 1.5 s is 90 frames: the blend lasts until about frame 100, so the
        // shake that starts at frame 40 overlaps it.
        if (m_frame == 10 && close) close->Transition(1.5f, BlendStyle::EaseInOut);
        if (m_frame == 40 && shake) {
            // The first vector moves the view by up to 0.25 sideways and vertically, the second
            // rolls it by 8 about the z axis. The returned shake is kept so that it can be stopped
            // later.
            m_shake = Manager::Instance()->ShakePlay(Shake::SmoothTypes::EaseInOut, Shake::NoiseTypes::Perlin,
                                                     {0.25f, 0.25f, 0.0f}, {0.0f, 0.0f, 8.0f}, 1.5f);
        }
        // With --no-shake nothing was ever stored in m_shake, so the test skips the stop.
        if (m_frame == 160 && m_shake) m_shake->Stop(false);
    }

    int m_frame = 0;
    engine::Ref<Shake> m_shake;
};

}  // namespace

int main(int argc, char** argv) {
    engine::AppHostOptions options;
    options.window.title = "Camera demo";
    bool shake = true;
    const auto line = engine::ParseHostOptions(argc, argv, options, kUsage,
                                               [&shake](std::string_view option, engine::OptionValues&) {
                                                   if (option != "--no-shake") return false;
                                                   shake = false;
                                                   return true;
                                               });
    if (!line.run) return line.exitCode;

    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterCoreTypes(registry);
    engine::RegisterAssetsTypes(registry);
    engine::RegisterCameraTypes(registry);
    engine::RegisterVcamTypes(registry);
    RegisterCameraManagerTypes(registry);

    engine::AppHost host(options);  // first: the window outlives the runtime
    std::unique_ptr<engine::Runtime> runtime = host.MakeRuntime();
    engine::RendererBase& renderer = host.Attach(*runtime);
    engine::BuildTestScene(renderer, engine::TestSceneOptions{5, 3});

    // The test scene's camera becomes the rendering camera of the framework.
    engine::Camera* camera = engine::Camera::Main();
    engine::SceneObject* rig = camera->GetSceneObject();
    rig->AddComponent<engine::CameraBrain>();
    rig->AddComponent<Manager>();
    ManagedVirtualCamera& wide = MakeCamera("Wide", {0.0f, 7.5f, -7.0f}, {0.0f, 0.0f, 3.0f});
    ManagedVirtualCamera& close = MakeCamera("Close", {5.0f, 3.5f, 2.5f}, {0.0f, 1.0f, 9.0f});
    // A transition of zero length cuts straight to the wide view, which gives the blend at frame
    // 10 its starting point.
    wide.Transition(0.0f);

    auto* script = engine::SceneObject::Create("Demo Script")->AddComponent<DemoScript>();
    script->wide = &wide;
    script->close = &close;
    script->shake = shake;

    return engine::RunAndReport(host, *runtime) ? 0 : 1;
}
