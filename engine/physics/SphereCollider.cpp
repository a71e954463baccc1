/*
 * Clamps a sphere's radius, then reports the change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.001f);
    ShapeChanged();
}

}  // namespace engine
