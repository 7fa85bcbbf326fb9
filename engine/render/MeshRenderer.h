#pragma once
// Draws a mesh with a material at its object's transform. Culled by the
// camera's mask against the object's layer; skipped while disabled or inactive.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    virtual void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // A figure's body part takes the material of the skinned renderer above it.
    bool IsSkinPart() const { return m_skinPart; }
    void SetSkinPart(bool part) { m_skinPart = part; }

    void CopyFrom(const Component& source) override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_skinPart = false;
};

// Stand-in for a skinned character mesh: the figure's body is made of
// primitive parts below it, and setting its material recolours every part
// marked as a skin part (the game swaps the material per player kind).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;
    void SetSharedMaterial(std::shared_ptr<Material> material) override;
};

}  // namespace engine
