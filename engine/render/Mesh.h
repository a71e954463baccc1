#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplied with the material colour
};

// Triangle mesh in object space (metres). Front faces wind clockwise seen
// from outside (the engine's frame is left-handed). version() is unique across
// all meshes and changes with every edit, so backend caches keyed by address
// cannot mistake a new mesh for a freed one.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    std::uint64_t version() const { return version_; }
    // Object-space bounds; both zero for an empty mesh.
    const glm::vec3& boundsMin() const { return min_; }
    const glm::vec3& boundsMax() const { return max_; }

    // Unit primitives centred on the origin (box 1x1x1, sphere diameter 1,
    // capsule and cylinder 1 wide and 2 tall, cone 1 wide and 1 tall on
    // its base, plane 10x10 in XZ facing up, quad 1x1 in XY facing -Z).
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere(int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> Capsule(int segments = 16);
    static std::shared_ptr<Mesh> Cylinder(int segments = 16);
    static std::shared_ptr<Mesh> Cone(int segments = 16);
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();

    // Appends `other` placed by `transform`, its vertex colours multiplied by tint.
    void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));
    // Room for this many vertices and indices in all (a merge that knows its
    // total appends without regrowing and keeps no slack).
    void Reserve(std::size_t vertices, std::size_t indices);

private:
    static std::uint64_t NextVersion();

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    glm::vec3 min_{0.0f}, max_{0.0f};
    std::uint64_t version_ = 0;
};

}  // namespace engine
