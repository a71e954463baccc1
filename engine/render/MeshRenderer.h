#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the object's transform; every material draws the whole mesh.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;
    bool GetBoundingSphere(glm::vec3& centre, float& radius) const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
