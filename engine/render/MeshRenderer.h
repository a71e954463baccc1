#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the object's transform; every material draws the whole mesh.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Coarser stand-ins for far away: each is drawn when the camera is
    // farther from the bounds' centre than `radii` times their radius (so the
    // switch happens at the same size on screen whatever the scale); the
    // farthest that applies wins. Empty: always the full mesh.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        float radii = 0.0f;
    };
    void SetLods(std::vector<Lod> lods);
    const std::vector<Lod>& lods() const { return lods_; }

    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;
    bool GetBoundingSphere(glm::vec3& centre, float& radius) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Lod> lods_;  // nearest first
};

}  // namespace engine
