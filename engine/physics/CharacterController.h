#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/CapsuleCollider.h"

namespace engine {

// Which sides of the capsule touched something during the last Move.
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

// An upright capsule (its CapsuleCollider shape) moved only by Move, which slides it along what it meets
// instead of passing through. It collides with the non-trigger colliders of
// layers the collision matrix lets its layer meet, and never with itself.
class CharacterController : public CapsuleCollider {
public:
    // Surfaces steeper than this (degrees from horizontal) do not count as ground.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }

    // Moves by offset (world metres) with collide-and-slide; returns CollisionFlags bits.
    // Does nothing (returns None) while the controller is not in a world.
    int Move(const glm::vec3& offset);
    // The last Move ended touching ground below.
    bool isGrounded() const { return isGrounded_; }
    // Actual displacement of the last Move divided by that frame's delta time.
    const glm::vec3& velocity() const { return velocity_; }

private:
    float slopeLimit_ = 45.0f;
    bool isGrounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
