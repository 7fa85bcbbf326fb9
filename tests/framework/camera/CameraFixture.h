#pragma once
// A runtime with the camera scene of tests/data/camera loaded: the rendering camera with
// its brain and manager, and three managed virtual cameras ("Wide", two "Close").
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/vcam/VcamTypes.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraManagerTypes.h"
#include "framework/camera/ManagedCameras.h"

namespace cameratest {

using namespace engine;
using namespace BrisvaneTools::CameraManager;
using Manager = BrisvaneTools::CameraManager::CameraManager;

inline void RegisterTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    RegisterAssetsTypes(r);
    RegisterSceneTypes(r);
    RegisterCameraTypes(r);
    RegisterVcamTypes(r);
    RegisterCameraManagerTypes(r);
}

struct CameraFixture : ::testing::Test {
    CameraFixture() {
        RegisterTypes();
        Assets::SetRoot(TEST_DATA_DIR "/camera");
        Assets::UnloadAll();
        Random::InitState(7);
        SceneManager::Of(runtime).LoadScene(0);
        manager = Manager::Registered();
    }
    ~CameraFixture() override { Assets::UnloadAll(); }

    // The index-th registered camera (scene order: Wide, Close, Close).
    ManagedCamera& Cam(int index) { return *manager->GetManagedCamera(index); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }

    Runtime runtime;
    Manager* manager = nullptr;
};

}  // namespace cameratest
