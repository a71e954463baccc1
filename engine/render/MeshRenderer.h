#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the object's transform; every material draws the whole mesh.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // A coarser stand-in drawn when the camera is farther from the bounds'
    // centre than `radii` times their radius (so the switch happens at the
    // same size on screen whatever the scale). Null: always the full mesh.
    void SetLod(std::shared_ptr<Mesh> coarse, float radii);
    const std::shared_ptr<Mesh>& lodMesh() const { return lod_; }

    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;
    bool GetBoundingSphere(glm::vec3& centre, float& radius) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> lod_;
    float lodRadii_ = 0.0f;
};

}  // namespace engine
