#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices on the
// CPU; the GPU copy is made on first draw and refreshed after changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : m_name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return m_name; }
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Call after editing the arrays.
    void MarkChanged();
    Bounds GetBounds() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Same length for every vertex array and indices in range.
    bool IsValid() const;

    // GPU side (render thread only; needs a current GL context).
    bool Upload();
    void Draw() const;
    void ReleaseGpu();

private:
    std::string m_name;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    unsigned m_generation = 0;
    std::size_t m_uploadedIndices = 0;
    bool m_dirty = true;
};

// Procedural shapes, centred on the origin, y up, outward normals.
namespace Meshes {
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segments = 1);
std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1, 1, 1));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Total height includes both caps (height >= 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 8);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// A unit quad in the xy plane facing +z (billboards, screen quads).
std::shared_ptr<Mesh> Quad(float size = 1.0f);
}  // namespace Meshes

}  // namespace engine
