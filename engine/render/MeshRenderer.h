#pragma once
// Draws a mesh with a material at its object's transform. Culled by the
// camera's mask against the object's layer; skipped while disabled or inactive.
#include <memory>
#include <string>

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
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_meshName.clear();
    }
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    virtual void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // A figure's body part takes the material of the skinned renderer above it.
    bool IsSkinPart() const { return m_skinPart; }
    void SetSkinPart(bool part) { m_skinPart = part; }

    // Scene files name a built-in shape ("Plane", "Box", "Sphere", "Capsule",
    // "Cylinder", "Quad"; unit sizes, scaled by the transform) and a colour.
    // An unknown name is kept, logged, and draws nothing.
    std::string GetMeshName() const { return !m_meshName.empty() || !m_mesh ? m_meshName : m_mesh->Name(); }
    void SetMeshName(std::string name);
    // Colour edits give this renderer its own material; shared ones are never changed.
    Color GetColor() const { return m_material ? m_material->color : Color::White(); }
    void SetColor(Color color);
    bool IsLit() const { return !m_material || m_material->shading == Shading::Lit; }
    void SetLit(bool lit);

    void CopyFrom(const Component& source) override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::string m_meshName;  // as a scene file named it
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
