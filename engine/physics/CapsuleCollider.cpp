/*
 * Stores the radius, at least 0.001, and the height, at least 0, following each change with
 * ShapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.001f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

}  // namespace engine
