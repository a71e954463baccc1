/*
 * Moves the capsule through its physics world and derives the velocity from the distance really
 * covered, not from the offset asked for.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int CharacterController::Move(const glm::vec3& offset) {
    if (!world()) return CollisionFlags::None;
    const glm::vec3 before = transform().position();
    const int flags = world()->MoveCharacter(this, offset, slopeLimit_, &isGrounded_);
    const float dt = Time::deltaTime();
    // Stopped after 0.1 m of a 0.5 m offset with dt 0.02, this gives 5 m/s, not 25.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : glm::vec3(0.0f);
    return flags;
}

}  // namespace engine
