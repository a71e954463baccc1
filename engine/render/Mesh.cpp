/*
 * Builds triangle meshes and keeps their bounds and version in step with their vertices. The
 * primitives collect vertices and indices in local vectors through AddQuad, Lathe and Cap, which
 * offset their indices by the vertices already there and so can share the vectors. Make then
 * stores the result with SetData. Append instead grows a mesh in place and widens its existing
 * bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {
// Adds a quad a-b-c-d (clockwise seen from outside, the front in a left-handed frame).
void AddQuad(std::vector<Vertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3& a, const glm::vec3& b,
             const glm::vec3& c, const glm::vec3& d, const glm::vec3& n) {
    auto base = static_cast<std::uint32_t>(v.size());
    v.push_back({a, n, {0, 0}});
    v.push_back({b, n, {0, 1}});
    v.push_back({c, n, {1, 1}});
    v.push_back({d, n, {1, 0}});
    // Splits the quad along a-c. Both triangles follow the order of the corners, so cross(b - a, c
    // - a) must point along n for the face to look outward.
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around Y: profile points (radius, height, normal) from bottom to top.
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (outward, up)
    float v;
};
// Sweeps the profile around Y, one ring of segments + 1 vertices per point, and joins neighbouring
// rings with two triangles per segment. The last vertex of a ring repeats the first one's position
// with u = 1 instead of 0, so the texture does not run backwards across the seam. segments must be
// at least 1, as it divides the angle.
void Lathe(std::vector<Vertex>& v, std::vector<std::uint32_t>& idx, const std::vector<ProfilePoint>& profile,
           int segments) {
    auto base = static_cast<std::uint32_t>(v.size());
    for (const auto& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            glm::vec3 n = glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0));
            v.push_back({dir * p.radius + glm::vec3(0, p.y, 0), n,
                         {static_cast<float>(s) / static_cast<float>(segments), p.v}});
        }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are the same column on neighbouring rings: with 16 segments a row is 17, so
            // ring 1, column 3 is base + 20 and b is base + 37.
            std::uint32_t a = base + r * row + s, b = a + row;
            // With angle growing from +X towards +Z, this winding faces outward in a left-handed frame.
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// The profile of a round-ended solid of radius 0.5: a bottom hemisphere
// centred at y = -straight and a top one at +straight (0: a sphere).
std::vector<ProfilePoint> Rounded(int ringsPerHalf, float straight) {
    std::vector<ProfilePoint> p;
    const float height = 1.0f + 2.0f * straight;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= ringsPerHalf; ++r) {
            // Runs from -90 to 0 degrees in the first half and from 0 to 90 in the second, so the
            // equator is emitted twice. With straight = 0.5 those two rings lie at y = -0.5 and
            // 0.5 and form the capsule's wall; in a sphere they coincide.
            float a = glm::half_pi<float>() * (static_cast<float>(r) / static_cast<float>(ringsPerHalf) + static_cast<float>(half) - 1.0f);
            float y = (half ? straight : -straight) + 0.5f * std::sin(a);
            p.push_back({0.5f * std::cos(a), y, {std::cos(a), std::sin(a)}, (y + 0.5f + straight) / height});
        }
    return p;
}

// Fans a flat disc around its own centre vertex. The rim is not shared with Lathe's rings, whose
// normals point sideways, so the edge stays sharp.
void Cap(std::vector<Vertex>& v, std::vector<std::uint32_t>& idx, float y, float radius, bool up, int segments) {
    auto centre = static_cast<std::uint32_t>(v.size());
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    v.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        v.push_back({{std::cos(a) * radius, y, std::sin(a) * radius}, n,
                     {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // The rim runs from +X towards +Z, counter-clockwise seen from above, so an upward disc
        // takes it in reverse.
        if (up)
            idx.insert(idx.end(), {centre, centre + 2 + s, centre + 1 + s});
        else
            idx.insert(idx.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

std::shared_ptr<Mesh> Make(const char* name, std::vector<Vertex> v, std::vector<std::uint32_t> idx) {
    auto m = std::make_shared<Mesh>(name);
    m->SetData(std::move(v), std::move(idx));
    return m;
}
}  // namespace

// One counter serves all meshes and first yields 1, so a version of 0 means the mesh was never
// filled.
std::uint64_t Mesh::NextVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Zero stands for an empty mesh; otherwise the first vertex seeds the bounds, since growing
    // them from zero would pull in the origin.
    min_ = max_ = glm::vec3(0.0f);
    if (!vertices_.empty()) {
        min_ = max_ = vertices_[0].position;
        for (const auto& v : vertices_) {
            min_ = glm::min(min_, v.position);
            max_ = glm::max(max_, v.position);
        }
    }
    version_ = NextVersion();
}

void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    // In place: a model merges dozens of parts, and a copy of the whole
    // mesh per part cost time for every copy of the model.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::size_t triangles = other.indices_.size() / 3;
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) becomes (0.5, 1, 0) before it is normalized. The matrix must be invertible, so no axis
    // may be scaled to zero.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (Vertex o : other.vertices_) {
        o.position = glm::vec3(transform * glm::vec4(o.position, 1.0f));
        o.normal = glm::normalize(normalMatrix * o.normal);
        o.color *= tint;
        if (vertices_.empty()) {
            min_ = max_ = o.position;
        } else {
            min_ = glm::min(min_, o.position);
            max_ = glm::max(max_, o.position);
        }
        vertices_.push_back(o);
    }
    // A mirroring transform flips the winding.
    const bool flip = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::size_t i = t * 3;
        std::uint32_t a = base + other.indices_[i], b = base + other.indices_[i + 1], c = base + other.indices_[i + 2];
        if (flip) std::swap(b, c);
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    version_ = NextVersion();
}

std::shared_ptr<Mesh> Mesh::Box() {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    const float h = 0.5f;
    // Each face has its own four corners, 24 vertices in all, because a corner shared by three
    // faces could carry only one normal.
    AddQuad(v, i, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // back (-Z)
    AddQuad(v, i, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // front (+Z)
    AddQuad(v, i, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    AddQuad(v, i, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(v, i, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(v, i, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return Make("Box", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    // Rounded divides by the rings per half, so at least one is kept; the default of 10 gives 5.
    Lathe(v, i, Rounded(std::max(1, rings / 2), 0.0f), segments);
    return Make("Sphere", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    Lathe(v, i, Rounded(segments / 4 + 2, 0.5f), segments);
    return Make("Capsule", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    Lathe(v, i, {{0.5f, -1.0f, {1, 0}, 0}, {0.5f, 1.0f, {1, 0}, 1}}, segments);
    Cap(v, i, 1.0f, 0.5f, true, segments);
    Cap(v, i, -1.0f, 0.5f, false, segments);
    return Make("Cylinder", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    // The side runs from (0.5, 0) to (0, 1), in direction (-0.5, 1), and (1, 0.5) is perpendicular
    // to that. The tip is repeated for each column, each copy with its own outward normal.
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    Lathe(v, i, {{0.5f, 0.0f, n, 0}, {0.0f, 1.0f, n, 1}}, segments);
    Cap(v, i, 0.0f, 0.5f, false, segments);
    return Make("Cone", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Plane() {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    AddQuad(v, i, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return Make("Plane", std::move(v), std::move(i));
}

std::shared_ptr<Mesh> Mesh::Quad() {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    // Wound like the box's back face, so from +Z it is seen only with culling off.
    AddQuad(v, i, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return Make("Quad", std::move(v), std::move(i));
}

}  // namespace engine
