/*
 * Describes the virtual cameras and the brain to the type registry, giving the names under which
 * scene files and the console reach them. Each Describe overload fills the builder for one type
 * with its base and its properties or methods, and RegisterVcamTypes hands the overloads over one
 * by one. Properties go through getters and setters, so values set by name pass the same limits as
 * values set from code.
 */
#include "engine/vcam/VcamTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/ManagingCameras.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

namespace {

void Describe(TypeBuilder<VirtualCameraBase>& t) {
    // These properties belong to the shared base, so the camera types below name it as their base
    // and list only what they add. A fieldOfView of 200 set here ends up as 179, because the
    // setter clamps it.
    t.Name("VirtualCameraBase")
        .Base<Behaviour>()
        .Property("priority", &VirtualCameraBase::GetPriority, &VirtualCameraBase::SetPriority)
        .Property("lookAt", &VirtualCameraBase::GetLookAt, &VirtualCameraBase::SetLookAt)
        .Property("follow", &VirtualCameraBase::GetFollow, &VirtualCameraBase::SetFollow)
        .Property("fieldOfView", &VirtualCameraBase::GetFieldOfView, &VirtualCameraBase::SetFieldOfView);
}

void Describe(TypeBuilder<VirtualCamera>& t) {
    // The setters turn negative damping into 0, which means no lag.
    t.Name("VirtualCamera")
        .Base<VirtualCameraBase>()
        .Property("followOffset", &VirtualCamera::GetFollowOffset, &VirtualCamera::SetFollowOffset)
        .Property("positionDamping", &VirtualCamera::GetPositionDamping, &VirtualCamera::SetPositionDamping)
        .Property("aimDamping", &VirtualCamera::GetAimDamping, &VirtualCamera::SetAimDamping);
}

void Describe(TypeBuilder<FreeLookCamera>& t) {
    // These three setters store the number as given, with no clamping.
    t.Name("FreeLookCamera")
        .Base<VirtualCameraBase>()
        .Property("orbitAngle", &FreeLookCamera::GetOrbitAngle, &FreeLookCamera::SetOrbitAngle)
        .Property("radius", &FreeLookCamera::GetRadius, &FreeLookCamera::SetRadius)
        .Property("height", &FreeLookCamera::GetHeight, &FreeLookCamera::SetHeight);
}

void Describe(TypeBuilder<ClearShotCamera>& t) {
    t.Name("ClearShotCamera").Base<VirtualCameraBase>();
}

void Describe(TypeBuilder<BlendListCamera>& t) {
    // A holdTime of 0 or less is stored as 0, which makes the camera show its last child at once.
    t.Name("BlendListCamera")
        .Base<VirtualCameraBase>()
        .Property("holdTime", &BlendListCamera::GetHoldTime, &BlendListCamera::SetHoldTime)
        .Property("loop", &BlendListCamera::GetLoop, &BlendListCamera::SetLoop);
}

void Describe(TypeBuilder<MixingCamera>& t) {
    // The weights are indexed by child position and have no property here; they are set through
    // SetWeight in code.
    t.Name("MixingCamera").Base<VirtualCameraBase>();
}

void Describe(TypeBuilder<StateDrivenCamera>& t) {
    // The state is offered as a method rather than a property, and the mapping from states to
    // child names is not exposed, so MapState has to be called from code.
    t.Name("StateDrivenCamera")
        .Base<VirtualCameraBase>()
        .Method("SetState", &StateDrivenCamera::SetState, {.params = {{"state"}}});
}

void Describe(TypeBuilder<CameraBrain>& t) {
    // The default blend is split into style, duration and curve so that each can be set alone
    // without replacing the other two.
    t.Name("CameraBrain")
        .Base<Behaviour>()
        .Property("defaultBlendStyle", &CameraBrain::GetDefaultBlendStyle, &CameraBrain::SetDefaultBlendStyle)
        .Property("defaultBlendDuration", &CameraBrain::GetDefaultBlendDuration,
                  &CameraBrain::SetDefaultBlendDuration)
        .Property("defaultBlendCurve", &CameraBrain::GetDefaultBlendCurve,
                  &CameraBrain::SetDefaultBlendCurve);
}

}  // namespace

void RegisterVcamTypes(TypeRegistry& registry) {
    // The enum is registered ahead of CameraBrain, whose defaultBlendStyle property uses it. The
    // strings are the names of the styles in data, so renaming one affects files that already use
    // it.
    registry.Enum<BlendStyle>("BlendStyle", {{"Cut", BlendStyle::Cut},
                                             {"EaseInOut", BlendStyle::EaseInOut},
                                             {"EaseIn", BlendStyle::EaseIn},
                                             {"EaseOut", BlendStyle::EaseOut},
                                             {"HardIn", BlendStyle::HardIn},
                                             {"HardOut", BlendStyle::HardOut},
                                             {"Linear", BlendStyle::Linear},
                                             {"Custom", BlendStyle::Custom}});
    // The explicit type argument selects the matching Describe overload. The base goes first,
    // before the types that name it as theirs.
    registry.Register<VirtualCameraBase>(Describe);
    registry.Register<VirtualCamera>(Describe);
    registry.Register<FreeLookCamera>(Describe);
    registry.Register<ClearShotCamera>(Describe);
    registry.Register<BlendListCamera>(Describe);
    registry.Register<MixingCamera>(Describe);
    registry.Register<StateDrivenCamera>(Describe);
    registry.Register<CameraBrain>(Describe);
}

}  // namespace engine
