#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;

// What a physics ray met. collider is null when nothing was hit; it stays
// valid until that collider is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world position of the hit
    glm::vec3 normal{0.0f};  // world surface normal, unit length
    float distance = 0.0f;   // metres from the ray origin
};

}  // namespace engine
