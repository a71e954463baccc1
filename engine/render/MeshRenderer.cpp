#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshRenderer::SetLod(std::shared_ptr<Mesh> coarse, float radii) {
    lod_ = std::move(coarse);
    lodRadii_ = radii;
}

const Mesh* MeshRenderer::PrepareMesh(const RenderView& view, glm::mat4& localToWorld) {
    if (!mesh_ || mesh_->indices().empty()) return nullptr;
    localToWorld = transform().localToWorldMatrix();
    if (lod_ && !lod_->indices().empty()) {
        glm::vec3 centre;
        float radius = 0.0f;
        GetBoundingSphere(centre, radius);
        const float far = lodRadii_ * radius;
        const glm::vec3 d = centre - view.cameraPosition;
        if (glm::dot(d, d) > far * far) return lod_.get();
    }
    return mesh_.get();
}

bool MeshRenderer::GetBoundingSphere(glm::vec3& centre, float& radius) const {
    if (!mesh_) return false;
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec3 localCentre = 0.5f * (mesh_->boundsMin() + mesh_->boundsMax());
    float localRadius = 0.5f * glm::length(mesh_->boundsMax() - mesh_->boundsMin());
    centre = glm::vec3(m * glm::vec4(localCentre, 1.0f));
    float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    radius = localRadius * scale;
    return true;
}

}  // namespace engine
