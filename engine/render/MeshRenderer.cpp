#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

void MeshRenderer::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    if (const auto* other = dynamic_cast<const MeshRenderer*>(&source)) {
        m_mesh = other->m_mesh;
        m_material = other->m_material;
        m_skinPart = other->m_skinPart;
    }
}

void SkinnedMeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    MeshRenderer::SetSharedMaterial(material);
    SceneObject* owner = GetSceneObject();
    if (!owner) return;
    for (MeshRenderer* part : owner->GetComponentsInChildren<MeshRenderer>(true)) {
        if (part != this && part->IsSkinPart() && !dynamic_cast<SkinnedMeshRenderer*>(part))
            part->MeshRenderer::SetSharedMaterial(material);
    }
}

}  // namespace engine
