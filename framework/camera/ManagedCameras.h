/*
 * Binds the managed camera to concrete virtual camera classes. ManagedCameraOf<V> holds the typed
 * reference and the lookup, and the classes below it pick V, give the accessor its name and supply
 * two name strings. Since Reset is virtual, the creation step in ManagedCamera reaches the
 * override here and fills both references in one go.
 */
#pragma once
// The six managed-camera kinds: each adds a typed accessor for the kind of virtual camera
// on its object. The typed field is filled by the reset step; until then the accessor
// reads the base's virtual camera when it is of that kind.
#include "engine/core/Ref.h"
#include "engine/vcam/ManagingCameras.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/camera/ManagedCamera.h"

namespace BrisvaneTools::CameraManager {

template <class V>
class ManagedCameraOf : public ManagedCamera {
public:
    engine::Ref<V> typedCamera;

    V* Typed() const {
        if (V* v = typedCamera.Get()) return v;
        // Needed when virtualCameraBase was already set: ManagedCamera::OnCreate then skips Reset
        // and typedCamera may be empty. The cast gives nullptr for a camera of another kind, and
        // for no camera at all, so callers must check.
        return dynamic_cast<V*>(VirtualCameraBase());
    }
    void Reset() override {
        // Without the base step virtualCameraBase would stay empty, and the priority changes,
        // which go through it, would be skipped.
        ManagedCamera::Reset();
        typedCamera = GetComponent<V>();
    }
};

class ManagedVirtualCamera : public ManagedCameraOf<engine::VirtualCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedVirtualCamera";
    // The C++ member is called typedCamera in each kind, so this string is what tells their fields
    // apart.
    static constexpr const char* TypedFieldName = "virtualCamera";
    engine::VirtualCamera* VirtualCamera() const { return Typed(); }
};

class ManagedFreeLook : public ManagedCameraOf<engine::FreeLookCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedFreeLook";
    static constexpr const char* TypedFieldName = "freeLook";
    engine::FreeLookCamera* FreeLook() const { return Typed(); }
};

class ManagedClearShot : public ManagedCameraOf<engine::ClearShotCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedClearShot";
    static constexpr const char* TypedFieldName = "clearShot";
    engine::ClearShotCamera* ClearShot() const { return Typed(); }
};

class ManagedBlendListCamera : public ManagedCameraOf<engine::BlendListCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedBlendListCamera";
    static constexpr const char* TypedFieldName = "blendListCamera";
    engine::BlendListCamera* BlendListCamera() const { return Typed(); }
};

class ManagedMixingCamera : public ManagedCameraOf<engine::MixingCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedMixingCamera";
    static constexpr const char* TypedFieldName = "mixingCamera";
    engine::MixingCamera* MixingCamera() const { return Typed(); }
};

class ManagedStateDrivenCamera : public ManagedCameraOf<engine::StateDrivenCamera> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.CameraManager.ManagedStateDrivenCamera";
    static constexpr const char* TypedFieldName = "stateDrivenCamera";
    engine::StateDrivenCamera* StateDrivenCamera() const { return Typed(); }
};

}  // namespace BrisvaneTools::CameraManager
