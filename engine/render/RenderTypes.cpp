/*
 * Tells the type registry how each render component looks from outside: a Describe overload gives
 * a type its name, its base and the getter and setter behind each property. RegisterRenderTypes
 * passes the overloaded name Describe to the registry once per component, and the builder type
 * each call expects selects the overload. The quoted strings are the names data refers to, so
 * changing one breaks the data that uses it, even though the C++ still compiles.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

void Describe(TypeBuilder<MeshRenderer>& t) {
    t.Name("MeshRenderer")
        .Base<Behaviour>()
        .Property("mesh", &MeshRenderer::GetMeshName, &MeshRenderer::SetMeshName)
        .Property("color", &MeshRenderer::GetColor, &MeshRenderer::SetColor)
        .Property("lit", &MeshRenderer::IsLit, &MeshRenderer::SetLit)
        .Property("skinPart", &MeshRenderer::IsSkinPart, &MeshRenderer::SetSkinPart);
}

// Adds no property of its own; its base is MeshRenderer rather than Behaviour, which ties it to
// the entries described above.
void Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Name("SkinnedMeshRenderer").Base<MeshRenderer>();
}

void Describe(TypeBuilder<Light>& t) {
    t.Name("Light")
        .Base<Behaviour>()
        .Property("color", &Light::GetColor, &Light::SetColor)
        .Property("intensity", &Light::GetIntensity, &Light::SetIntensity);
}

// The seed goes through int both ways without losing bits: a stored 4294967295 reads as -1, and
// setting -1 stores 4294967295 again.
void Describe(TypeBuilder<ParticleSystem>& t) {
    // The preset first: it replaces the settings the later fields adjust.
    t.Name("ParticleSystem")
        .Base<Behaviour>()
        .Property("preset", &ParticleSystem::GetPreset, &ParticleSystem::SetPreset)
        .Property("playOnEnable", &ParticleSystem::GetPlayOnEnable, &ParticleSystem::SetPlayOnEnable)
        .Property("looping", &ParticleSystem::GetLooping, &ParticleSystem::SetLooping)
        .Property("rateOverTime", &ParticleSystem::GetRateOverTime, &ParticleSystem::SetRateOverTime)
        .Property("seed", &ParticleSystem::GetSeed, &ParticleSystem::SetSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);
}

void Describe(TypeBuilder<Animator>& t) {
    t.Name("Animator").Base<Behaviour>().Property("speed", &Animator::Speed, &Animator::SetSpeed);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<MeshRenderer>(Describe);
    registry.Register<SkinnedMeshRenderer>(Describe);
    registry.Register<Light>(Describe);
    registry.Register<ParticleSystem>(Describe);
    registry.Register<Animator>(Describe);
}

}  // namespace engine
