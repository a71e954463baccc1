#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/vocabulary/EnumsTarnwick.h"

class AnimationEventTriggerTarnwick;
class DemoCharacterTarnwick;

// A demo character's legs: walks to random points of the navigation mesh,
// plays run while it moves and idle while it waits, and at most of its stops turns
// to the nearest character of the other side in sight (else the way with the
// longest free line) and attacks a few times with what its character holds
// (a swing, a shot, an arrow). Each attack
// ends on the model's "EndAttack" event. Needs a NavMeshAgent on its object.
class DemoWalkerTarnwick : public engine::Behaviour {
public:
    // On the same object, set up with its model; may be null (then it only walks).
    void SetCharacter(DemoCharacterTarnwick* character);
    float wanderRadius = 12.0f;  // metres around the start point
    float strikeChance = 0.75f;  // of attacking at a stop
    int strikesPerStop = 3;      // attacks one after another at such a stop
    // Longest wait for "EndAttack", in case a clip never sends it (seconds).
    static constexpr float kLongestAttack = 3.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PickDestination();
    void ChangeAnimation(CharacterAnimState state);
    // Turns to the nearest character of the other side in sight, else the
    // way with the longest free line.
    void FaceTarget();
    DemoCharacterTarnwick* character_ = nullptr;
    engine::Handle<AnimationEventTriggerTarnwick> trigger_;  // the model's, which may go first
    engine::EventToken endToken_ = 0;
    float waitLeft_ = 0.0f;
    float attackLeft_ = 0.0f;  // > 0: attacking
    int strikesLeft_ = 0;  // attacks still to come at this stop
    bool moving_ = false;
    glm::vec3 home_{0.0f};
};
