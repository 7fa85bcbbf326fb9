/*
 * Describes the camera types to the engine's type registry, so that their fields and some methods
 * can be reached by name. Each Describe overload fills a builder for one type, a template does the
 * same for the managed camera variants, and RegisterCameraManagerTypes hands them all to the
 * registry together with the enums. Nothing is described until that function is called.
 */
#include "framework/camera/CameraManagerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/ManagedCameras.h"

namespace BrisvaneTools::CameraManager {

namespace {

// The strings are the names the registry sees; they are separate from the C++ identifiers, so
// renaming a member does not change them.
void Describe(engine::TypeBuilder<Transition>& t) {
    t.Name("BrisvaneTools.CameraManager.Transition")
        .Base<engine::Asset>()
        .Field("duration", &Transition::duration)
        .Field("style", &Transition::style)
        .Field("curve", &Transition::curve);
}

// The seed can be reached by name but is kept out of the serialized data, unlike the other fields
// here.
void Describe(engine::TypeBuilder<Shake>& t) {
    t.Name("BrisvaneTools.CameraManager.Shake")
        .Base<engine::Asset>()
        .Field("smooth", &Shake::smooth)
        .Field("noise", &Shake::noise)
        .Field("moveExtent", &Shake::moveExtent)
        .Field("rotateExtent", &Shake::rotateExtent)
        .Field("speed", &Shake::speed)
        .Field("loop", &Shake::loop)
        .Field("duration", &Shake::duration)
        .Field("seed", &Shake::seed, {.serialized = false});
}

// Of the three flags, activate is not serialized, while stayActivate and setCurrentOnCreation are.
void Describe(engine::TypeBuilder<ManagedCamera>& t) {
    t.Name("BrisvaneTools.CameraManager.ManagedCamera")
        .Base<engine::Behaviour>()
        .Field("defaultTransition", &ManagedCamera::defaultTransition)
        .Field("activate", &ManagedCamera::activate, {.serialized = false})
        .Field("stayActivate", &ManagedCamera::stayActivate)
        .Field("setCurrentOnCreation", &ManagedCamera::setCurrentOnCreation)
        .Field("virtualCameraBase", &ManagedCamera::virtualCameraBase)
        .Method("Activate", &ManagedCamera::Activate, {.params = {{"force", false}}})
        .Method("Deactivate", &ManagedCamera::Deactivate);
}

// One template serves all variants. T must provide FullTypeName, TypedFieldName and typedCamera,
// or its registration does not compile; the other fields are described once, on ManagedCamera.
template <class T>
void DescribeVariant(engine::TypeBuilder<T>& t) {
    // The word template is required before Base because the builder's type depends on T.
    t.Name(T::FullTypeName).template Base<ManagedCamera>().Field(T::TypedFieldName, &T::typedCamera);
}

// Base names engine::Behaviour directly, so the Singleton layer between the two does not appear in
// the description. The camera list, the current camera and the current transition are running
// state and are not described.
void Describe(engine::TypeBuilder<CameraManager>& t) {
    t.Name(CameraManager::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("camera", &CameraManager::camera)
        .Field("brain", &CameraManager::brain)
        .Field("defaultTransition", &CameraManager::defaultTransition)
        .Method("ShakeStopAll", &CameraManager::ShakeStopAll, {.params = {{"immediate", false}}});
}

}  // namespace

void RegisterCameraManagerTypes(engine::TypeRegistry& registry) {
    // Each enum value is listed by hand, so a new enumerator needs its own entry here to have a
    // name in the registry.
    registry.Enum<UpdateDurationTypes>("BrisvaneTools.CameraManager.UpdateDurationTypes",
                                       {{"Both", UpdateDurationTypes::Both},
                                        {"Shorter", UpdateDurationTypes::Shorter},
                                        {"Longer", UpdateDurationTypes::Longer}});
    registry.Enum<Shake::SmoothTypes>("BrisvaneTools.CameraManager.Shake.SmoothTypes",
                                      {{"Constant", Shake::SmoothTypes::Constant},
                                       {"EaseIn", Shake::SmoothTypes::EaseIn},
                                       {"EaseOut", Shake::SmoothTypes::EaseOut},
                                       {"EaseInOut", Shake::SmoothTypes::EaseInOut}});
    registry.Enum<Shake::NoiseTypes>(
        "BrisvaneTools.CameraManager.Shake.NoiseTypes",
        {{"Perlin", Shake::NoiseTypes::Perlin}, {"Sin", Shake::NoiseTypes::Sin}});
    // Describe is overloaded; the type given to Register selects the overload whose builder
    // matches.
    registry.Register<Transition>(Describe);
    registry.Register<Shake>(Describe);
    registry.Register<ManagedCamera>(Describe);
    // The variants need their template argument spelled out, and they follow the ManagedCamera
    // base they name.
    registry.Register<ManagedVirtualCamera>(DescribeVariant<ManagedVirtualCamera>);
    registry.Register<ManagedFreeLook>(DescribeVariant<ManagedFreeLook>);
    registry.Register<ManagedClearShot>(DescribeVariant<ManagedClearShot>);
    registry.Register<ManagedBlendListCamera>(DescribeVariant<ManagedBlendListCamera>);
    registry.Register<ManagedMixingCamera>(DescribeVariant<ManagedMixingCamera>);
    registry.Register<ManagedStateDrivenCamera>(DescribeVariant<ManagedStateDrivenCamera>);
    registry.Register<CameraManager>(Describe);
}

}  // namespace BrisvaneTools::CameraManager
