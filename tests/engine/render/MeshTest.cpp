/*
 * Checks the built-in shapes and the merging of meshes through their vertices, indices, bounds and
 * version numbers. ExpectOutwardWinding() is the shared test of triangle direction, used on single
 * shapes as well as on merged ones. The merging tests append boxes with known transforms, so
 * positions, tints and index offsets can be worked out by hand. Versions are only compared for
 * being different, never for a particular value.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {
// Every triangle's winding must agree with its vertex normals: the geometric
// normal cross(b - a, c - a) points outward, which the GL backend treats as front.
void ExpectOutwardWinding(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    // A fatal check ends only this helper, not the test that called it. It also keeps the loop
    // below from reading past the last full triangle.
    ASSERT_EQ(i.size() % 3, 0u) << m.name();
    for (std::size_t k = 0; k < i.size(); k += 3) {
        glm::vec3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        // Without area the cross product has no usable direction, and the strict check below would
        // fail on it.
        if (glm::length(n) < 1e-7f) continue;  // degenerate pole triangles
        // The sum is left unscaled, as only the sign of the dot product matters.
        glm::vec3 avg = v[i[k]].normal + v[i[k + 1]].normal + v[i[k + 2]].normal;
        ASSERT_GT(glm::dot(n, avg), 0.0f) << m.name() << " triangle " << k / 3;
    }
}
}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutward) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 min, max;
    } cases[] = {
        {Mesh::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Mesh::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Mesh::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {Mesh::Cylinder(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {Mesh::Cone(), {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {Mesh::Plane(), {-5, 0, -5}, {5, 0, 5}},
        {Mesh::Quad(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh->name());
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(c.mesh->boundsMin()[a], c.min[a], 1e-4f);
            EXPECT_NEAR(c.mesh->boundsMax()[a], c.max[a], 1e-4f);
        }
        ExpectOutwardWinding(*c.mesh);
    }
}

TEST(Mesh, AppendPlacesTintsAndKeepsMirroredPartsOutward) {
    Mesh combined("Combined");
    // Moved by 2, the box spans 1.5 to 2.5 in x, which gives the upper bound checked below.
    combined.Append(*Mesh::Box(), glm::translate(glm::mat4(1.0f), {2, 0, 0}), {1, 0, 0, 1});
    // Scaling one axis by -1 reverses the winding of every triangle, so Append() has to turn it
    // back for the faces to point outward.
    combined.Append(*Mesh::Box(), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));  // mirrored
    EXPECT_EQ(combined.vertices().size(), 48u);
    EXPECT_NEAR(combined.boundsMax().x, 2.5f, 1e-5f);
    EXPECT_EQ(combined.vertices()[0].color, glm::vec4(1, 0, 0, 1));
    // A box has 24 vertices, so this is the first one of the second part; without a tint it stays
    // white.
    EXPECT_EQ(combined.vertices()[24].color, glm::vec4(1.0f));
    ExpectOutwardWinding(combined);
}

// Parts appended one by one onto a reserved mesh read as one mesh: indices
// point into each part's own vertices, bounds cover every part, and every
// append is a new version.
TEST(Mesh, AppendsOntoAReservedMeshKeepEachPartsIndicesAndBounds) {
    const auto box = Mesh::Box();
    Mesh merged("Merged");
    merged.Reserve(3 * box->vertices().size(), 3 * box->indices().size());
    // Read after Reserve(), so that the first comparison measures the append alone.
    std::uint64_t version = merged.version();
    const float xs[] = {-4.0f, 1.0f, 6.0f};
    for (float x : xs) {
        merged.Append(*box, glm::translate(glm::mat4(1.0f), {x, 0, 0}));
        EXPECT_NE(merged.version(), version);
        version = merged.version();
    }
    ASSERT_EQ(merged.vertices().size(), 3 * box->vertices().size());
    ASSERT_EQ(merged.indices().size(), 3 * box->indices().size());
    for (std::size_t part = 0; part < 3; ++part)
        for (std::size_t i = 0; i < box->indices().size(); ++i) {
            const std::uint32_t at = merged.indices()[part * box->indices().size() + i];
            // Indices are shifted by the vertices already there: with 24 per box, index 0 of the
            // third part becomes 48.
            EXPECT_EQ(at, part * box->vertices().size() + box->indices()[i]);
            EXPECT_NEAR(merged.vertices()[at].position.x, box->vertices()[box->indices()[i]].position.x + xs[part], 1e-5f);
        }
    // The outer boxes are centred at -4 and 6, and half a unit on either side gives -4.5 and 6.5.
    EXPECT_NEAR(merged.boundsMin().x, -4.5f, 1e-5f);
    EXPECT_NEAR(merged.boundsMax().x, 6.5f, 1e-5f);
    EXPECT_NEAR(merged.boundsMin().y, -0.5f, 1e-5f);
    ExpectOutwardWinding(merged);
}

TEST(Mesh, VersionsAreUniqueAcrossMeshes) {
    auto a = Mesh::Box(), b = Mesh::Box();
    EXPECT_NE(a->version(), b->version());
    auto before = a->version();
    // The same data again still counts as a change; the version marks the write, not a difference
    // in content.
    a->SetData(a->vertices(), a->indices());
    EXPECT_NE(a->version(), before);
}
