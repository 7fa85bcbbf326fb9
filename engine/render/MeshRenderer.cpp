/*
 * Resolves built-in shape names to meshes and swaps in a private material when a renderer's colour
 * or shading is edited. Built-in meshes sit in one cache, so renderers naming the same shape hold
 * the same Mesh. The skinned variant hands its material down to the marked parts below its object.
 */
#include "engine/render/MeshRenderer.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

void MeshRenderer::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    // Mesh and material are shared by pointer; a later SetColor or SetLit on one renderer replaces
    // its own pointer and leaves the other's look alone.
    if (const auto* other = dynamic_cast<const MeshRenderer*>(&source)) {
        m_mesh = other->m_mesh;
        m_meshName = other->m_meshName;
        m_material = other->m_material;
        m_skinPart = other->m_skinPart;
    }
}

namespace {

std::shared_ptr<Mesh> BuiltinMesh(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Plane")
        mesh = Meshes::Plane(1.0f, 1.0f);
    else if (name == "Box")
        mesh = Meshes::Box();
    else if (name == "Sphere")
        mesh = Meshes::Sphere();
    else if (name == "Capsule")
        mesh = Meshes::Capsule(0.5f, 2.0f);
    else if (name == "Cylinder")
        mesh = Meshes::Cylinder(0.5f, 2.0f);
    else if (name == "Quad")
        mesh = Meshes::Quad();
    // Unknown names are not cached, so they return null afresh on every call.
    if (mesh) cache[name] = mesh;
    return mesh;
}

}  // namespace

void MeshRenderer::SetMeshName(std::string name) {
    m_mesh = name.empty() ? nullptr : BuiltinMesh(name);
    if (!name.empty() && !m_mesh) LogWarning("There is no built-in mesh named \"{}\".", name);
    // Moved last, because the lookup and the warning still read name.
    m_meshName = std::move(name);
}

void MeshRenderer::SetColor(Color color) {
    auto own = std::make_shared<Material>(m_material ? *m_material : Material{});
    own->color = color;
    m_material = std::move(own);
}

void MeshRenderer::SetLit(bool lit) {
    auto own = std::make_shared<Material>(m_material ? *m_material : Material{});
    own->shading = lit ? Shading::Lit : Shading::Unlit;
    m_material = std::move(own);
}

void SkinnedMeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    MeshRenderer::SetSharedMaterial(material);
    SceneObject* owner = GetSceneObject();
    if (!owner) return;
    for (MeshRenderer* part : owner->GetComponentsInChildren<MeshRenderer>(true)) {
        // The qualified call bypasses overrides; nested skinned renderers are skipped.
        if (part != this && part->IsSkinPart() && !dynamic_cast<SkinnedMeshRenderer*>(part))
            part->MeshRenderer::SetSharedMaterial(material);
    }
}

}  // namespace engine
