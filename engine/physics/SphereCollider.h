#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere centred on center(); the largest axis of the world scale scales it.
class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }
    glm::vec3 dimensions() const override { return {radius_, 0.0f, 0.0f}; }
    float radius() const { return radius_; }
    // Local units, clamped to at least 0.001.
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
