#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule (along the object's Y axis) centred on center().
// height is the full length, caps included, and never less than 2 × radius.
class CapsuleCollider : public Collider {
public:
    Shape shape() const override { return Shape::Capsule; }
    glm::vec3 dimensions() const override { return {radius_, height_, 0.0f}; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float radius);
    void SetHeight(float height);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
