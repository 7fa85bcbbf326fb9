/*
 * Builds each procedural shape and checks it as data, without a renderer: valid, not empty, of the
 * expected size and with unit normals. A table drives the checks, and closed shapes get one more,
 * that their normals face outwards. The second test damages good meshes to see that they are
 * refused.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

TEST(MeshTest, ProceduralShapesAreValidWithOutwardNormalsAndExpectedBounds) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        // Full extents, not half: a capsule of radius 0.3 and height 1.6 gives 0.6 x 1.6 x 0.6, so
        // the height includes the rounded ends.
        Vector3 size;
        bool closed;  // normals point away from the centre
    };
    const Case cases[] = {
        {"plane", [] { return Meshes::Plane(4, 6, 3); }, {4, 0, 6}, false},
        {"box", [] { return Meshes::Box(Vector3(1, 2, 3)); }, {1, 2, 3}, true},
        {"sphere", [] { return Meshes::Sphere(0.5f); }, {1, 1, 1}, true},
        {"capsule", [] { return Meshes::Capsule(0.3f, 1.6f); }, {0.6f, 1.6f, 0.6f}, true},
        {"cylinder", [] { return Meshes::Cylinder(0.5f, 2.0f); }, {1, 2, 1}, true},
        {"quad", [] { return Meshes::Quad(2.0f); }, {2, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        ASSERT_TRUE(mesh->IsValid());
        EXPECT_GT(mesh->TriangleCount(), 0u);
        const Vector3 size = mesh->GetBounds().Size();
        // The tolerance leaves room for round shapes, whose flat facets may fall slightly short of
        // the true radius.
        EXPECT_NEAR(size.x, c.size.x, 0.02f);
        EXPECT_NEAR(size.y, c.size.y, 0.02f);
        EXPECT_NEAR(size.z, c.size.z, 0.02f);
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            EXPECT_NEAR(mesh->normals[i].Length(), 1.0f, 1e-4f);
            if (c.closed) {
                // Takes the origin as the centre: a normal pointing away from it has no negative
                // component along its position.
                EXPECT_GE(Vector3::Dot(mesh->normals[i], mesh->positions[i]), -1e-4f);
            }
        }
    }
}

TEST(MeshTest, OutOfRangeIndexMakesTheMeshInvalid) {
    auto mesh = Meshes::Quad();
    mesh->indices.back() = 99;
    EXPECT_FALSE(mesh->IsValid());
    // Starts from a new quad, so the second refusal comes from the missing texture coordinate
    // alone and not from the bad index.
    mesh = Meshes::Quad();
    mesh->uvs.pop_back();
    EXPECT_FALSE(mesh->IsValid());
}

}  // namespace
}  // namespace engine
