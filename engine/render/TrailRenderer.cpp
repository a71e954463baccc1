/*
 * Records where the object has been and turns those points into a camera-facing ribbon. LateUpdate
 * drops expired points from the front of the queue and adds or moves the newest at the back;
 * PrepareMesh then builds two vertices per point and two triangles per gap, for the given view.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>("Trail")) { SetSharedMaterial(Material::UnlitTransparent("Trail")); }

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    Clear();
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    // Points are queued in order of birth, so expiry only has to look at the front.
    double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    glm::vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().position = p;  // the head follows the object between samples
}

const Mesh* TrailRenderer::PrepareMesh(const RenderView& view, glm::mat4& localToWorld) {
    if (points_.size() < 2) return nullptr;
    // The points are already in world space, so the object's own matrix must not be applied again.
    localToWorld = glm::mat4(1.0f);
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const glm::vec3& p = points_[i].position;
        // The last point has no successor and reuses the segment before it; the size check above
        // guarantees there is one.
        glm::vec3 along = i + 1 < points_.size() ? points_[i + 1].position - p : p - points_[i - 1].position;
        glm::vec3 side = glm::cross(along, view.cameraPosition - p);
        float len = glm::length(side);
        // The cross product vanishes when the segment has no length or points straight at the
        // camera; dividing by it would give invalid positions.
        side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
        // Age 0 at the head, 1 at the oldest point.
        float age = time > 0 ? static_cast<float>((now - points_[i].born) / time) : 1.0f;
        // With time 0.25, a point born 0.1 s ago has age 0.4; widths 0.08 and 0 then give a
        // half-width of 0.024.
        age = glm::clamp(age, 0.0f, 1.0f);
        float w = 0.5f * glm::mix(startWidth, endWidth, age);
        glm::vec4 c = glm::mix(startColor, endColor, age);
        float u = static_cast<float>(i) / static_cast<float>(points_.size() - 1);
        v.push_back({p - side * w, {0, 1, 0}, {u, 0}, c});
        v.push_back({p + side * w, {0, 1, 0}, {u, 1}, c});
        if (i + 1 < points_.size()) {
            auto b = static_cast<std::uint32_t>(2 * i);
            // Point i owns vertices 2i and 2i + 1. The first gap gives triangles 0,1,2 and 1,3,2,
            // both wound the same way.
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    mesh_->SetData(std::move(v), std::move(idx));
    return mesh_.get();
}

}  // namespace engine
