#pragma once

namespace engine {
class GameObject;
}

// The two bot templates the roster spawns from the pool: "BotHider" (a
// BotHiderTarnwick on HIDER_LAYER) and "BotSeeker" (a BotSeekerTarnwick on
// SEEKER_LAYER). Each is a capsule tagged "Attackable" with its navigation
// agent and bot mover, a health bar above the head that faces the camera,
// and two mini-map markers (alive, dead) lying flat high above the body on
// kMiniMapLayer. The body model comes later from the character record.
class BotTemplatesTarnwick {
public:
    // The layer of the mini-map markers: the mini-map camera draws it, the
    // main camera leaves it out.
    static constexpr int kMiniMapLayer = 11;
    // Metres above the bot's feet: over every wall, under the mini-map camera.
    static constexpr float kMiniMapHeight = 10.0f;
    static constexpr float kMiniMapIconSize = 1.5f;  // metres

    // Template values.
    static constexpr float kWalkRadius = 8.0f;                // metres
    static constexpr float kMinTimeChangeDestination = 2.0f;  // game seconds
    static constexpr float kMaxTimeChangeDestination = 5.0f;  // game seconds
    static constexpr float kSeekerSpeed = 9.0f;               // m/s; hiders get theirs at the start of play
    static constexpr float kAngularSpeed = 540.0f;            // degrees per second
    static constexpr float kAcceleration = 24.0f;             // m/s²
    static constexpr float kRadius = 0.4f;                    // metres, agent and capsule
    static constexpr float kHeight = 1.8f;                    // metres, agent
    static constexpr float kHpBarHeight = 2.35f;              // metres above the feet
    static constexpr float kHpBarWidth = 1.0f;                // metres

    static void BuildHider(engine::GameObject& root);
    static void BuildSeeker(engine::GameObject& root);
    // Registers both templates by name on the current engine.
    static void Register();
};
