/*
 * PrepareMesh picks the mesh to draw by comparing the camera's distance with thresholds scaled by
 * the full mesh's bounding sphere; SetLods orders the list so that one forward walk finds it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshRenderer::SetLods(std::vector<Lod> lods) {
    lods.erase(std::remove_if(lods.begin(), lods.end(), [](const Lod& l) { return !l.mesh || l.mesh->indices().empty(); }),
               lods.end());
    // PrepareMesh stops at the first level not yet reached, so the list must ascend.
    std::sort(lods.begin(), lods.end(), [](const Lod& a, const Lod& b) { return a.radii < b.radii; });
    lods_ = std::move(lods);
}

const Mesh* MeshRenderer::PrepareMesh(const RenderView& view, glm::mat4& localToWorld) {
    if (!mesh_ || mesh_->indices().empty()) return nullptr;
    localToWorld = transform().localToWorldMatrix();
    if (lods_.empty()) return mesh_.get();
    glm::vec3 centre;
    float radius = 0.0f;
    GetBoundingSphere(centre, radius);
    const glm::vec3 d = centre - view.cameraPosition;
    const float distance2 = glm::dot(d, d);
    const Mesh* chosen = mesh_.get();
    for (const Lod& l : lods_) {
        const float far = l.radii * radius;
        // Squares are compared to spare a root. With radii 10 and 20 and a sphere of radius 2 the
        // switches lie at 20 and 40: a distance of 30 takes the first level, and exactly 40 still
        // does.
        if (distance2 <= far * far) break;
        chosen = l.mesh.get();
    }
    return chosen;
}

bool MeshRenderer::GetBoundingSphere(glm::vec3& centre, float& radius) const {
    if (!mesh_) return false;
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec3 localCentre = 0.5f * (mesh_->boundsMin() + mesh_->boundsMax());
    float localRadius = 0.5f * glm::length(mesh_->boundsMax() - mesh_->boundsMin());
    centre = glm::vec3(m * glm::vec4(localCentre, 1.0f));
    // The largest axis scale keeps the sphere around the mesh under uneven scale.
    float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    radius = localRadius * scale;
    return true;
}

}  // namespace engine
