#pragma once

namespace engine {
class GameObject;
}

// The user's character as a template, "Player": the player with its mover
// (a navigation agent for walking, a capsule character controller switched
// on only for a jump) and its rotator, the body turning about the vertical
// axis, the head tilting up and down with the first-person arms' holder, and
// the holder of the full-body model. The role set-up puts the models in.
// Records come from the catalog (engine::Resources): the player's hider
// record and the first ranged weapon of the weapon list.
class PlayerTemplateTarnwick {
public:
    // Capsule of the player's shape, metres (feet at the object's origin).
    static constexpr float kRadius = 0.4f;
    static constexpr float kHeight = 1.8f;
    // Height of the view's pivot above the feet, metres.
    static constexpr float kEyeHeight = 1.6f;
    // A jump rises jumpForce² / (2 gravityScale), about 1.2 m, and lasts about 0.7 s.
    static constexpr float kJumpForce = 7.0f;      // m/s
    static constexpr float kGravityScale = 20.0f;  // m/s²
    // Below the feet, metres: a landing ends the jump at most this high up
    // (the agent then puts the player on the mesh), and a jump's first two
    // frames at 60 per second stay within it.
    static constexpr float kGroundCheckDistance = 0.2f;

    static void Build(engine::GameObject& root);
    static void Register();
};
