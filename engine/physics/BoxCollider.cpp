/*
 * Stores the box size with a floor on each axis: (2, 0, -1) becomes (2, 0.001, 0.001).
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::max(size, glm::vec3(0.001f));
    ShapeChanged();
}

}  // namespace engine
