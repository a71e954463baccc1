/*
 * Turns the held input into a velocity each frame and hands it to one of two movers: the
 * navigation agent on the ground, the character controller in a jump. Jump and EndJump swap the
 * two, and ResetMovementSpeed puts the agent in charge at the start. The input itself is kept, so
 * Steer can follow a turning body without new input.
 */
#include "characters/PlayerMoverTarnwick.h"

#include <glm/geometric.hpp>

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace {
// Directions shorter than this are no direction.
constexpr float kMinDirection = 0.00001f;
// The speed booster's factor.
constexpr float kBoosterFactor = 1.5f;
}  // namespace

void PlayerMoverTarnwick::Update() {
    const float dt = engine::Time::deltaTime();
    Steer();
    if (IsJumping) {
        // From the default 8 m/s with a pull of 20 m/s², the rise ends after 0.4 s, about 1.6 m
        // up.
        gravity -= gravityScale * dt;
        if (characterController && characterController->enabled())
            characterController->Move({characterMoveVect.x * dt, gravity * dt, characterMoveVect.z * dt});
        return;
    }
    if (navMeshAgent && navMeshAgent->enabled() && characterMoveVect != glm::vec3(0.0f))
        navMeshAgent->Move(characterMoveVect * dt);
}

void PlayerMoverTarnwick::Active(bool on) {
    NavMeshAgentControllerTarnwick::Active(on);
    // The joystick alone moves the player: no destination for the agent to walk back to.
    if (on && navMeshAgent) navMeshAgent->ResetPath();
}

void PlayerMoverTarnwick::ResetMovementSpeed() {
    const int level = DataManagerTarnwick::Ins() ? DataManagerTarnwick::Ins()->MoveSpeedLevel() : 0;
    // At level 4 the defaults give 10 + 0.5 * 4 = 12 m/s.
    currentMovementSpeed = baseMovementSpeed + speedIncrease * static_cast<float>(level);
    boosterSpeed = 1.0f;
    Active(true);
    if (characterController) characterController->SetEnabled(false);
    IsJumping = false;
}

void PlayerMoverTarnwick::OnChangeMovementInput(float hor, float ver) {
    hor_ = hor;
    ver_ = ver;
    Steer();
}

void PlayerMoverTarnwick::Steer() {
    const engine::Transform& body = mainBody ? *mainBody : transform();
    glm::vec3 direction = body.forward() * ver_ + body.right() * hor_;
    const float length = glm::length(direction);
    // Only the direction survives: (0.3, 0) gives the same speed as (1, 0), and a diagonal is no
    // faster.
    direction = length < kMinDirection ? glm::vec3(0.0f) : direction / length;
    characterMoveVect = direction * currentMovementSpeed * boosterSpeed;
}

void PlayerMoverTarnwick::Jump() {
    if (!characterController) return;
    characterController->SetEnabled(true);
    IsJumping = true;
    gravity = jumpForce;
    // Switches the agent off, so that in the air the controller alone moves the player.
    Active(false);
}

void PlayerMoverTarnwick::EndJump() {
    if (characterController) characterController->SetEnabled(false);
    IsJumping = false;
    // Warps the agent to the landing place before walking goes on.
    Active(true);
}

void PlayerMoverTarnwick::SetBoosterSpeed(bool on) { boosterSpeed = on ? kBoosterFactor : 1.0f; }
