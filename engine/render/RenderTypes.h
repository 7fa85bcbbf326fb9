#pragma once

namespace engine {

class TypeRegistry;

// MeshRenderer, SkinnedMeshRenderer, Light, ParticleSystem and Animator for
// scene files and the console.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
