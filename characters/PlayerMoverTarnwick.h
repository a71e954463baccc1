#pragma once
#include <glm/vec3.hpp>

#include "characters/NavMeshAgentControllerTarnwick.h"

namespace engine {
class CharacterController;
}

// The player's movement: walking on the navigation mesh (the agent moved by
// the joystick each frame), jumping by a capsule character controller that
// replaces the agent while in the air.
class PlayerMoverTarnwick : public NavMeshAgentControllerTarnwick {
public:
    engine::Transform* mainBody = nullptr;  // its forward and right axes steer movement; may be null (own transform)
    float baseMovementSpeed = 10.0f;        // m/s
    float speedIncrease = 0.5f;             // m/s per movement-speed upgrade level
    float jumpForce = 8.0f;                 // m/s upwards at the jump
    float gravityScale = 20.0f;             // m/s² while jumping
    engine::CharacterController* characterController = nullptr;  // used only while jumping; may be null: no jump
    float currentMovementSpeed = 10.0f;
    float boosterSpeed = 1.0f;  // factor
    float gravity = 0.0f;       // current vertical speed of a jump
    glm::vec3 characterMoveVect{0.0f};
    bool IsJumping = false;

    void Update() override;
    // The agent on (at the player, with no destination) or off.
    void Active(bool on) override;
    void ResetMovementSpeed();
    // hor and ver in [-1, 1]; any deflection moves at full speed. The input
    // stays in force until the next one (the keyboard reports only changes):
    // every frame moves by it, along mainBody's axes of that frame.
    void OnChangeMovementInput(float hor, float ver);
    void Jump();
    void EndJump();
    void SetBoosterSpeed(bool on);

private:
    // characterMoveVect from the held input and the current speed and axes.
    void Steer();
    float hor_ = 0.0f, ver_ = 0.0f;
};
