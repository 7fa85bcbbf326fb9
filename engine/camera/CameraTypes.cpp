/*
 * Publishes Camera to the type registry by pairing property names with getters and setters, so a
 * write by name runs the same setter as a call from code.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// Property names need not match the accessors: "main" reads IsTaggedMain and writes SetTaggedMain.
void Describe(TypeBuilder<Camera>& t) {
    t.Name("Camera")
        .Base<Behaviour>()
        .Property("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::GetNearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::GetFarClipPlane, &Camera::SetFarClipPlane)
        .Property("cullingMask", &Camera::GetCullingMask, &Camera::SetCullingMask)
        .Property("clearColor", &Camera::GetClearColor, &Camera::SetClearColor)
        .Property("main", &Camera::IsTaggedMain, &Camera::SetTaggedMain);
}
}  // namespace

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Register<Camera>(Describe);
}

}  // namespace engine
