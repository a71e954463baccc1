#pragma once
#include <deque>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object (bullets, arrows, melee swings): the
// positions of the last `time` seconds, `startWidth` wide at the object and
// `endWidth` at the tail, fading from startColor to endColor; unlit,
// alpha-blended, turned towards the camera.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.25f;  // seconds a point lives
    float startWidth = 0.08f, endWidth = 0.0f;
    glm::vec4 startColor{1.0f, 0.95f, 0.6f, 0.9f}, endColor{1.0f, 0.6f, 0.2f, 0.0f};
    float minVertexDistance = 0.05f;

    // Forgets the trail (a pooled projectile fired again must not draw a line
    // from where it was).
    void Clear();
    std::size_t positionCount() const { return points_.size(); }

    void LateUpdate() override;
    void OnEnable() override;
    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::deque<Point> points_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
