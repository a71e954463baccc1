#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box centred on center(), aligned with its object's axes.
class BoxCollider : public Collider {
public:
    Shape shape() const override { return Shape::Box; }
    glm::vec3 dimensions() const override { return size_; }
    const glm::vec3& size() const { return size_; }
    // Full edge lengths in local units; each is clamped to at least 0.001.
    void SetSize(const glm::vec3& size);

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
