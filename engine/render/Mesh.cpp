/*
 * Keeps triangle geometry in CPU arrays, copies it to OpenGL buffers on demand and builds the
 * basic solids. Code that edits the arrays marks the mesh changed, Upload then refills the
 * buffers, and Draw shows whatever was last uploaded. The GL objects are tied to the window's
 * context generation, so those from a lost context are forgotten rather than deleted. The builders
 * in Meshes just fill arrays and make no GL calls themselves.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"

namespace engine {

Mesh::~Mesh() {
    ReleaseGpu();
}

void Mesh::MarkChanged() {
    m_dirty = true;
}

Bounds Mesh::GetBounds() const {
    if (positions.empty()) return {};
    // Starts from the first point, not the origin, so a mesh lying away from the origin still gets
    // a tight box.
    Bounds b{positions[0], positions[0]};
    for (const Vector3& p : positions) {
        b.min = Vector3(std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z));
        b.max = Vector3(std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z));
    }
    return b;
}

// An empty mesh passes. Equal lengths matter because Upload reads normals and uvs by the index of
// a position, and the range check keeps the GPU from reading past the vertices.
bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

bool Mesh::Upload() {
    // The names are dropped without a glDelete call, since the new context may have given the same
    // numbers to other objects.
    if (m_vao && m_generation != Window::ContextGeneration()) {
        m_vao = m_vbo = m_ibo = 0;  // made in a context that is gone
        m_dirty = true;
    }
    if (!m_dirty && m_vao) return true;
    // m_dirty stays set, so the next call tries again; buffers from an earlier upload remain and
    // Draw keeps using them.
    if (!IsValid()) return false;
    if (!m_vao) {
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        m_generation = Window::ContextGeneration();
    }
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x,
                                               normals[i].y, normals[i].z, uvs[i].x, uvs[i].y});
    }
    // The vertex array records the index buffer binding and the attribute layout, so it is bound
    // first, and unbound at the end so that later index buffer bindings cannot alter it.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes per vertex: position at byte 0, normal at 12, uv at 24. Shaders
    // have to read them at locations 0, 1 and 2.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    // Draw uses this count, not indices.size(), because the array may have been edited since the
    // upload.
    m_uploadedIndices = indices.size();
    m_dirty = false;
    return true;
}

// Does nothing without a vertex array. The context generation is not checked here, so in a new
// context Upload has to run first.
void Mesh::Draw() const {
    if (!m_vao) return;
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uploadedIndices), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// The arrays stay and m_dirty is set, so a later Upload builds the buffers again.
void Mesh::ReleaseGpu() {
    if (m_vao && m_generation == Window::ContextGeneration()) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
    }
    m_vao = m_vbo = m_ibo = 0;
    m_dirty = true;
}

namespace {

void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// Quads of a (columns+1) x (rows+1) vertex grid starting at base.
void AddGrid(Mesh& m, std::uint32_t base, int columns, int rows) {
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // b is the same column in the next row. With 2 columns and base 0, the first quad has
            // a = 0 and b = 3, giving triangles 0, 3, 1 and 1, 3, 4.
            const std::uint32_t b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

}  // namespace

namespace Meshes {

std::shared_ptr<Mesh> Plane(float width, float depth, int segments) {
    auto m = std::make_shared<Mesh>("Plane");
    // Zero or negative counts become 1, which also prevents a division by zero below; n segments
    // give (n + 1) squared vertices.
    segments = std::max(1, segments);
    for (int r = 0; r <= segments; ++r) {
        for (int c = 0; c <= segments; ++c) {
            const float u = static_cast<float>(c) / segments, v = static_cast<float>(r) / segments;
            AddVertex(*m, Vector3((u - 0.5f) * width, 0.0f, (0.5f - v) * depth), Vector3::Up(),
                      Vector2(u, v));
        }
    }
    AddGrid(*m, 0, segments, segments);
    return m;
}

std::shared_ptr<Mesh> Box(Vector3 size) {
    auto m = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    // For each face the cross product of u and v equals the normal, so the one index pattern below
    // winds all six counter-clockwise seen from outside. Faces share no corners, since each needs
    // its own normal: 24 vertices in all.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        for (int r = 0; r <= 1; ++r) {
            for (int c = 0; c <= 1; ++c) {
                const float su = c * 2.0f - 1.0f, sv = 1.0f - r * 2.0f;
                const Vector3 p = f.normal + f.u * su + f.v * sv;
                AddVertex(*m, Vector3(p.x * h.x, p.y * h.y, p.z * h.z), f.normal,
                          Vector2(static_cast<float>(c), static_cast<float>(r)));
            }
        }
        m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>("Sphere");
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float theta = v * Mathf::PI;  // from the top
        // The last column repeats the first one's positions with u = 1 instead of 0, so a texture
        // does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2.0f * Mathf::PI;
            const Vector3 n(std::sin(theta) * std::sin(phi), std::cos(theta),
                            std::sin(theta) * std::cos(phi));
            AddVertex(*m, n * radius, n, Vector2(u, 1.0f - v));
        }
    }
    AddGrid(*m, 0, segments, rings);
    return m;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>("Capsule");
    segments = std::max(3, segments);
    capRings = std::max(2, capRings);
    // height includes both caps: height 2 and radius 0.5 give a straight part from -0.5 to 0.5. At
    // twice the radius or less, the shape is a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    // Rows from the top pole down: top cap, then the bottom cap shifted down.
    const int rows = capRings * 2 + 1;
    for (int r = 0; r <= rows; ++r) {
        float theta;
        float offset;
        if (r <= capRings) {
            theta = static_cast<float>(r) / capRings * Mathf::PI * 0.5f;
            offset = half;
        } else {
            // The equator appears twice, at +half and at -half, and the grid row between them
            // forms the side wall. With 2 cap rings the angles are 0, 45, 90, 90, 135 and 180
            // degrees.
            theta = Mathf::PI * 0.5f + static_cast<float>(r - capRings - 1) / capRings * Mathf::PI * 0.5f;
            offset = -half;
        }
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2.0f * Mathf::PI;
            const Vector3 n(std::sin(theta) * std::sin(phi), std::cos(theta),
                            std::sin(theta) * std::cos(phi));
            const Vector3 p = n * radius + Vector3(0, offset, 0);
            AddVertex(*m, p, n, Vector2(u, 0.5f + p.y / std::max(height, 0.001f)));
        }
    }
    AddGrid(*m, 0, segments, rows);
    return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>("Cylinder");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int r = 0; r <= 1; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2.0f * Mathf::PI;
            const Vector3 n(std::sin(phi), 0.0f, std::cos(phi));
            AddVertex(*m, Vector3(n.x * radius, r == 0 ? h : -h, n.z * radius), n,
                      Vector2(u, r == 0 ? 1.0f : 0.0f));
        }
    }
    AddGrid(*m, 0, segments, 1);
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vector3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        // The caps get their own rim vertices because their normals point along y, while those of
        // the side point outwards.
        const auto centre = static_cast<std::uint32_t>(m->positions.size());
        AddVertex(*m, Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
        for (int s = 0; s <= segments; ++s) {
            const float phi = static_cast<float>(s) / segments * 2.0f * Mathf::PI;
            AddVertex(*m, Vector3(std::sin(phi) * radius, y, std::cos(phi) * radius), n,
                      Vector2(0.5f + std::sin(phi) * 0.5f, 0.5f + std::cos(phi) * 0.5f));
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
            // phi runs from +z towards +x, counter-clockwise seen from above, so the bottom fan
            // swaps its last two indices to face down.
            if (cap == 0)
                m->indices.insert(m->indices.end(), {centre, a, a + 1});
            else
                m->indices.insert(m->indices.end(), {centre, a + 1, a});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Quad(float size) {
    auto m = std::make_shared<Mesh>("Quad");
    const float h = size * 0.5f;
    AddVertex(*m, Vector3(-h, -h, 0), Vector3::Forward(), Vector2(0, 0));
    AddVertex(*m, Vector3(h, -h, 0), Vector3::Forward(), Vector2(1, 0));
    AddVertex(*m, Vector3(-h, h, 0), Vector3::Forward(), Vector2(0, 1));
    AddVertex(*m, Vector3(h, h, 0), Vector3::Forward(), Vector2(1, 1));
    m->indices = {0, 1, 2, 2, 1, 3};
    return m;
}

}  // namespace Meshes
}  // namespace engine
